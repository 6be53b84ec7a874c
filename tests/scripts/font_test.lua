-- Fonts loaded from files and from memory: loading, failures, and text
-- measured and drawn with them.
local t = require "helper"
local fonts = require "fonts"

local function T(s) return sf.Unicode.Text(s) end
local serif = fonts.find("LiberationSerif-Regular.ttf")
local mono = fonts.find("LiberationMono-Regular.ttf")
local serif_data = fonts.read(serif)

-- An empty font, then every load form.
do
  local f = sf.Font()
  t.expect_eq(f:GetCharacterSize(), 0, "empty font")
  for _, case in ipairs({
    { "file", function(g) return g:LoadFromFile(serif) end, 30 },
    { "file, size", function(g) return g:LoadFromFile(serif, 48) end, 48 },
    { "file, size, charset", function(g) return g:LoadFromFile(serif, 12, T("abc")) end, 12 },
    { "memory", function(g) return g:LoadFromMemory(serif_data, #serif_data) end, 30 },
    { "memory, size", function(g) return g:LoadFromMemory(serif_data, #serif_data, 20) end, 20 },
    { "memory, size, charset",
      function(g) return g:LoadFromMemory(serif_data, #serif_data, 64, T("xyz")) end, 64 },
  }) do
    local g = sf.Font()
    t.expect_eq(case[2](g), true, case[1])
    t.expect_eq(g:GetCharacterSize(), case[3], case[1])
  end
end

-- Failed loads return false and leave the font as it was.
do
  local f = sf.Font()
  t.expect_eq(f:LoadFromFile(serif, 40), true)
  local s = sf.String(T("Hello"), f, 40)
  local right = s:GetRect().right
  local garbage = string.rep("\0\1garbage", 100)
  for _, case in ipairs({
    { "missing file", function() return f:LoadFromFile("no such font.ttf") end },
    { "a folder", function() return f:LoadFromFile("/") end },
    { "not a font", function() return f:LoadFromFile(os.getenv("KIV_FIXTURES") .. "/rgba_3x2.png") end },
    { "size 0", function() return f:LoadFromFile(mono, 0) end },
    { "size beyond FreeType's", function() return f:LoadFromFile(mono, 100000) end },
    { "garbage in memory", function() return f:LoadFromMemory(garbage, #garbage) end },
    { "cut short", function() return f:LoadFromMemory(serif_data, 100, 30) end },
    { "nil data", function() return f:LoadFromMemory(nil, 10, 30) end },
    { "no bytes", function() return f:LoadFromMemory(serif_data, 0) end },
  }) do
    t.expect_eq(case[2](), false, case[1])
    t.expect_eq(f:GetCharacterSize(), 40, case[1])
    t.expect_eq(s:GetRect().right, right, case[1])
  end
  t.expect_error(function() f:LoadFromMemory("abc", 4) end, "larger than the data")
  t.expect_error(function() f:LoadFromMemory(serif_data, #serif_data, 30, "abc") end, t.NO_MATCH)
  t.expect_error(function() f:LoadFromFile() end, t.NO_MATCH)
  t.expect_eq(f:GetCharacterSize(), 40)
end

-- The font a string returns is a read-only view: it can be passed on, not loaded.
do
  local f = sf.Font()
  f:LoadFromFile(mono, 30)
  local view = sf.String(T("x"), f, 10):GetFont()
  t.expect_eq(view:GetCharacterSize(), 30)
  t.expect_error(function() view:LoadFromFile(serif) end, t.NO_MATCH)
  t.expect_eq(sf.String(T("x"), view, 30):GetCharacterPos(1).x, 18)
  t.expect_eq(sf.Font.GetDefaultFont():GetCharacterSize(), 30)
end

-- Measuring: the face's metrics at its character size, scaled by size over it.
do
  local function positions(font, text, size)
    local s = sf.String(T(text), font, size)
    local out = {}
    for i = 0, #text do out[i] = s:GetCharacterPos(i).x end
    return out, s:GetRect()
  end
  -- Mono: every character advances by 0.6 em, 18 pixels at 30.
  local m = sf.Font()
  m:LoadFromFile(mono)
  local xs = positions(m, "Hello, world", 15)
  for i = 0, 12 do t.expect_eq(xs[i], 9 * i, "mono " .. i) end

  -- Serif measured at 30 and at 60 pixels: each scales its own numbers.
  local text = "Hello\nworld gy"
  local at30, at60 = sf.Font(), sf.Font()
  at30:LoadFromFile(serif, 30)
  at60:LoadFromFile(serif, 60)
  local base30, rect30 = positions(at30, text, 30)
  local base60, rect60 = positions(at60, text, 60)
  local differ = false
  for _, size in ipairs({ 15, 45, 90 }) do
    local p30, r30 = positions(at30, text, size)
    local p60, r60 = positions(at60, text, size)
    for i = 0, #text do
      t.expect_near(p30[i], base30[i] * size / 30, 1e-4, "at 30: " .. i)
      t.expect_near(p60[i], base60[i] * size / 60, 1e-4, "at 60: " .. i)
      differ = differ or p30[i] ~= p60[i]
    end
    t.expect_near(r30.right, rect30.right * size / 30, 1e-4)
    t.expect_near(r60.bottom, rect60.bottom * size / 60, 1e-4)
  end
  t.expect_true(differ, "metrics at 60 pixels are not those at 30 doubled")
  -- Lines are the size apart, whatever the font.
  t.expect_eq(sf.String(T(text), at60, 15):GetCharacterPos(6).y, 15)
  -- Another face measures otherwise than the default font.
  t.expect_true(positions(at30, "Hello", 30)[5] ~= positions(sf.Font.GetDefaultFont(), "Hello", 30)[5])
  -- An empty font has no characters: nothing advances.
  local e = sf.String(T("abc\ndef"), sf.Font(), 30)
  t.expect_eq(e:GetCharacterPos(3).x, 0)
  t.expect_eq(e:GetCharacterPos(7).y, 30)
end

-- Drawing: a loaded font draws other pixels than the default font, inside
-- its rectangle, and the characters outside the charset it was given.
do
  local window = sf.RenderWindow(sf.VideoMode(240, 80), "font test")
  local function draw(s)
    window:Clear(sf.Color(0, 0, 0))
    window:Draw(s)
    return window:Capture()
  end
  local function lit(shot, r)
    local inside, outside = 0, 0
    for y = 0, 79 do
      for x = 0, 239 do
        if shot:GetPixel(x, y).r > 64 then
          if x >= r.left - 1 and x <= r.right + 1 and y >= r.top - 1 and y <= r.bottom + 1 then
            inside = inside + 1
          else
            outside = outside + 1
          end
        end
      end
    end
    return inside, outside
  end
  local f = sf.Font()
  f:LoadFromFile(serif, 30, T("H"))
  local loaded = sf.String(T("Hello, kiv"), f, 40)
  loaded:SetPosition(5, 10)
  local default = sf.String(T("Hello, kiv"), sf.Font.GetDefaultFont(), 40)
  default:SetPosition(5, 10)
  local a, b = draw(loaded), draw(default)
  local inside, outside = lit(a, loaded:GetRect())
  t.expect_true(inside > 200, "lit inside: " .. inside)
  t.expect_eq(outside, 0, "lit outside the rectangle")
  local differ = 0
  for y = 0, 79 do
    for x = 0, 239 do
      if math.abs(a:GetPixel(x, y).r - b:GetPixel(x, y).r) > 64 then differ = differ + 1 end
    end
  end
  t.expect_true(differ > 200, "pixels that differ from the default font: " .. differ)
  -- "ello, kiv" is outside the charset and still drawn: more lit than "H" alone.
  local h = sf.String(T("H"), f, 40)
  h:SetPosition(5, 10)
  t.expect_true(inside > 3 * lit(draw(h), h:GetRect()), "every character drawn")
  window:Close()
end
