-- A string keeps its font alive: the script's font and the data it was
-- loaded from can be dropped and collected while the string measures and
-- draws with them, even with a draw pending.
local t = require "helper"
local fonts = require "fonts"

local function T(s) return sf.Unicode.Text(s) end
local function full_collect()
  collectgarbage()
  collectgarbage()
end

local window = sf.RenderWindow(sf.VideoMode(160, 60), "font lifetime test")
local function lit_pixels()
  local shot = window:Capture()
  local n = 0
  for y = 0, 59, 2 do
    for x = 0, 159, 2 do
      if shot:GetPixel(x, y).r > 64 then n = n + 1 end
    end
  end
  return n
end
local function draw(s)
  window:Clear(sf.Color(0, 0, 0))
  window:Draw(s)
  return lit_pixels()
end

-- Font and data dropped after the string was made.
local data = fonts.read(fonts.find("LiberationSerif-Regular.ttf"))
local font = sf.Font()
t.expect_eq(font:LoadFromMemory(data, #data, 30), true)
local s = sf.String(T("Hello"), font, 30)
local rect = s:GetRect()
local lit = draw(s)
font, data = nil, nil
full_collect()
t.expect_eq(s:GetRect().right, rect.right)
t.expect_eq(draw(s), lit)

-- Dropped with a draw pending, and the string too.
data = fonts.read(fonts.find("LiberationMono-Regular.ttf"))
font = sf.Font()
font:LoadFromMemory(data, #data, 24)
local pending = sf.String(T("Hello"), font, 30)
window:Clear(sf.Color(0, 0, 0))
window:Draw(pending)
pending, font, data = nil, nil, nil
full_collect()
t.expect_true(lit_pixels() > 10, "the pending text is drawn")

-- The font view of a collected string and font stays usable.
font = sf.Font()
font:LoadFromFile(fonts.find("LiberationMono-Regular.ttf"), 40)
local view = sf.String(T("x"), font):GetFont()
font = nil
full_collect()
t.expect_eq(view:GetCharacterSize(), 40)
local again = sf.String(T("abc"), view, 20)
full_collect()
t.expect_eq(again:GetCharacterPos(3).x, 36)

-- A font that loads another face: strings measure and draw with the new
-- one; a draw already pending keeps the old one.
font = sf.Font()
font:LoadFromFile(fonts.find("LiberationMono-Regular.ttf"), 30)
s = sf.String(T("iii"), font, 30)
t.expect_eq(s:GetCharacterPos(3).x, 54)
window:Clear(sf.Color(0, 0, 0))
window:Draw(s)
t.expect_eq(font:LoadFromFile(fonts.find("LiberationSerif-Regular.ttf"), 30), true)
full_collect()
t.expect_true(lit_pixels() > 5, "pending draw with the old face")
t.expect_true(s:GetCharacterPos(3).x < 54, "measured with the new face")
t.expect_true(draw(s) > 5)

-- SetFont: the string drops its old font, keeps the new one.
s:SetFont(sf.Font.GetDefaultFont())
font = nil
full_collect()
t.expect_eq(s:GetCharacterPos(3).x, 21)
window:Close()
