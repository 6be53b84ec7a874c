-- sf.String, sf.Unicode.Text and sf.Font through the real registrations.
local t = require "helper"

local function T(s) return sf.Unicode.Text(s) end
local font = sf.Font.GetDefaultFont()

-- sf.Unicode holds only Text.
do
  local names = {}
  for k in pairs(sf.Unicode) do names[#names + 1] = k end
  t.expect_eq(#names, 1, "entries of sf.Unicode")
  t.expect_eq(names[1], "Text")
end

-- Style constants: distinct bits that add up.
for name, value in pairs({ Regular = 0, Bold = 1, Italic = 2, Underlined = 4 }) do
  t.expect_eq(sf.String[name], value, name)
end
do
  local s = sf.String()
  for _, style in ipairs({ 0, 1, 2, 3, 4, 5, 6, 7 }) do
    s:SetStyle(style)
    t.expect_eq(s:GetStyle(), style, "style")
  end
  s:SetStyle(sf.String.Bold + sf.String.Italic)
  t.expect_eq(s:GetStyle(), 3)
  s:SetStyle(sf.String.Bold + sf.String.Underlined)
  t.expect_eq(s:GetStyle(), 5)
end

-- Construction forms and their defaults.
do
  local s = sf.String()
  t.expect_eq(s:GetSize(), 30)
  t.expect_eq(s:GetStyle(), sf.String.Regular)
  t.expect_eq(s:GetText():str(), "")
  t.expect_eq(sf.String(T("abc")):GetSize(), 30)
  t.expect_eq(sf.String(T("abc"), font):GetSize(), 30)
  t.expect_eq(sf.String(T("abc"), font, 12):GetSize(), 12)
  t.expect_eq(sf.String(T("abc"), font, 12.5):GetText():str(), "abc")
  -- The font of a string is the default font, and can be passed on.
  t.expect_eq(sf.String(T("x"), s:GetFont(), 7):GetSize(), 7)
  s:SetFont(sf.String(T("y")):GetFont())
  s:SetSize(-3.5)
  t.expect_eq(s:GetSize(), -3.5)
end

-- What does not match any registration.
do
  local s = sf.String()
  local cases = {
    { "sf.String(script string)", function() return sf.String("x") end },
    { "sf.String(text, size)", function() return sf.String(T("x"), 12) end },
    { "sf.String(text, font, string)", function() return sf.String(T("x"), font, "big") end },
    { "SetText(script string)", function() s:SetText("x") end },
    { "SetFont(text)", function() s:SetFont(T("x")) end },
    { "sf.Unicode.Text()", function() return sf.Unicode.Text() end },
    { "sf.Unicode.Text(text)", function() return sf.Unicode.Text(T("x")) end },
    { "dot call", function() return s.GetSize() end },
  }
  for _, case in ipairs(cases) do
    t.expect_error(case[2], t.NO_MATCH, case[1])
  end
  t.expect_eq(s:GetText():str(), "", "a failed SetText changes nothing")
  t.expect_eq(sf.Font():GetCharacterSize(), 0, "sf.Font() is an empty font")
  t.expect_error(function() return sf.Font(12) end, t.NO_MATCH, "sf.Font(number)")
end

-- Every member of sf.Drawable and of sf.String works on sf.String().
do
  local s = sf.String()
  s:SetPosition(1, 2); s:SetPosition(sf.Vector2f(1, 2)); s:SetX(3); s:SetY(4)
  s:SetScale(2, 2); s:SetScale(sf.Vector2f(1, 1)); s:SetScaleX(2); s:SetScaleY(2)
  s:SetCenter(1, 1); s:SetCenter(sf.Vector2f(0, 0)); s:SetRotation(10)
  s:SetColor(sf.Color(1, 2, 3)); s:SetBlendMode(sf.Blend.Add)
  s:Move(1, 1); s:Move(sf.Vector2f(1, 1)); s:Scale(1, 1); s:Scale(sf.Vector2f(1, 1)); s:Rotate(5)
  t.expect_eq(s:GetPosition().x, 5)
  t.expect_eq(s:GetScale().x, 2)
  t.expect_eq(s:GetCenter().x, 0)
  t.expect_near(s:GetRotation(), 15)
  t.expect_eq(s:GetColor().b, 3)
  t.expect_eq(s:GetBlendMode(), sf.Blend.Add)
  s:TransformToLocal(sf.Vector2f(0, 0)); s:TransformToGlobal(sf.Vector2f(0, 0))
  s:SetText(T("set")); s:SetFont(font); s:SetSize(20); s:SetStyle(sf.String.Italic)
  t.expect_eq(s:GetText():str(), "set")
  t.expect_eq(s:GetSize(), 20)
  t.expect_eq(s:GetStyle(), 2)
  t.expect_eq(s:GetCharacterPos(0).x, 0)
  t.expect_true(s:GetRect():GetWidth() > 0)
end

-- Script strings are read as UTF-8 and come back as UTF-8.
for _, case in ipairs({
  { "Hello, world! 0123456789 ~", "Hello, world! 0123456789 ~" },
  { "h\195\169llo", "h\195\169llo" },                   -- héllo
  { "\230\151\165\230\156\172", "\230\151\165\230\156\172" }, -- 日本
  { "caf\233", "caf\195\169" },                         -- a Latin-1 byte
  { "a\0b", "a\0b" },
}) do
  t.expect_eq(T(case[1]):str(), case[2])
  t.expect_eq(sf.String(T(case[1])):GetText():str(), case[2])
end

-- GetText is the string's own text: it follows SetText and keeps the string alive.
do
  local s = sf.String(T("first"))
  local text = s:GetText()
  s:SetText(T("second"))
  t.expect_eq(text:str(), "second")
  s = nil
  t.full_collect()
  t.expect_eq(text:str(), "second")
  -- The text given to a string is copied.
  local given = T("given")
  local s2 = sf.String(given)
  given = nil
  collectgarbage()
  t.expect_eq(s2:GetText():str(), "given")
  -- Views of the default font stay valid.
  local f = sf.String(T("f")):GetFont()
  collectgarbage()
  t.expect_eq(sf.String(T("z"), f, 9):GetSize(), 9)
end

-- GetCharacterPos: local coordinates, lines, clamping.
do
  local s = sf.String(T("ab\ncd"), font, 24)
  s:SetPosition(100, 100)
  s:SetScale(3, 3)
  local p0 = s:GetCharacterPos(0)
  t.expect_eq(p0.x, 0); t.expect_eq(p0.y, 0)
  local p1, p2 = s:GetCharacterPos(1), s:GetCharacterPos(2)
  t.expect_true(p1.x > 0 and p2.x > p1.x, "grows along the line")
  t.expect_eq(p1.y, 0)
  local p3 = s:GetCharacterPos(3)
  t.expect_eq(p3.x, 0); t.expect_eq(p3.y, 24)
  local last = s:GetCharacterPos(5)
  t.expect_true(last.x > s:GetCharacterPos(4).x)
  for _, i in ipairs({ 6, 100, 4294967295 }) do
    local p = s:GetCharacterPos(i)
    t.expect_eq(p.x, last.x, "clamped " .. i); t.expect_eq(p.y, last.y)
  end
  -- A new value each time.
  p1.x = 999
  t.expect_true(s:GetCharacterPos(1).x ~= 999)
end

-- GetRect: position, centre and scale apply, rotation does not.
do
  local function rect(s)
    local r = s:GetRect()
    return { r.left, r.top, r.right, r.bottom }
  end
  local s = sf.String(T("Hello"), font, 30)
  local base = rect(s)
  t.expect_eq(base[1], 0); t.expect_eq(base[2], 0)
  t.expect_true(base[3] > 30 and base[4] > 20, "a box around the glyphs")
  t.expect_true(sf.String(T("Hello, world")):GetRect().right > base[3], "grows with the text")
  t.expect_true(sf.String(T("Hello\nHello")):GetRect().bottom >= base[4] + 30, "and with lines")

  s:SetPosition(10, 20)
  local moved = rect(s)
  t.expect_eq(moved[1], 10); t.expect_eq(moved[2], 20)
  t.expect_near(moved[3], base[3] + 10); t.expect_near(moved[4], base[4] + 20)
  s:SetCenter(4, 6)
  local centred = rect(s)
  t.expect_eq(centred[1], 6); t.expect_eq(centred[2], 14)
  s:SetScale(2, 3)
  local scaled = rect(s)
  t.expect_near(scaled[1], 10 - 8); t.expect_near(scaled[2], 20 - 18)
  t.expect_near(scaled[3], (base[3] - 4) * 2 + 10); t.expect_near(scaled[4], (base[4] - 6) * 3 + 20)
  s:SetRotation(90)
  local turned = rect(s)
  for i = 1, 4 do t.expect_eq(turned[i], scaled[i], "rotation ignored") end

  -- Independent results.
  local r = s:GetRect()
  r.left = -1000
  t.expect_eq(s:GetRect().left, scaled[1])

  -- Empty text: (0, 0, 0, 0) before the transform.
  local e = sf.String()
  local r0 = rect(e)
  for i = 1, 4 do t.expect_eq(r0[i], 0) end
  e:SetPosition(10, 20); e:SetCenter(1, 2); e:SetScale(2, 2); e:SetStyle(7)
  local r1 = rect(e)
  t.expect_eq(r1[1], 8); t.expect_eq(r1[3], 8)
  t.expect_eq(r1[2], 16); t.expect_eq(r1[4], 16)
end

-- Drawing: text lights pixels inside its rect, and absurd sizes leave the host alive.
do
  local window = sf.RenderWindow(sf.VideoMode(200, 100), "text test")
  local s = sf.String(T("Text"), font, 40)
  s:SetPosition(30, 20)
  window:Clear(sf.Color(0, 0, 0))
  window:Draw(s)
  local shot = window:Capture()
  local r = s:GetRect()
  local inside, outside = 0, 0
  for y = 0, 99 do
    for x = 0, 199 do
      if shot:GetPixel(x, y).r > 64 then
        if x >= r.left - 1 and x <= r.right + 1 and y >= r.top - 1 and y <= r.bottom + 1 then
          inside = inside + 1
        else
          outside = outside + 1
        end
      end
    end
  end
  t.expect_true(inside > 100, "lit inside: " .. inside)
  t.expect_eq(outside, 0, "lit outside")
  window:Display()

  for _, size in ipairs({ 1e6, -10, 0, 2 ^ 100 }) do
    local big = sf.String(T("Huge text\nline two"), font, 30)
    big:SetStyle(sf.String.Bold + sf.String.Italic + sf.String.Underlined)
    big:SetSize(size)
    for _ = 1, 3 do
      window:Clear(sf.Color(0, 0, 0))
      window:Draw(big)
      window:Display()
    end
    t.expect_eq(big:GetSize(), size)
  end
  -- Nothing is drawn at size -10.
  local neg = sf.String(T("Text"), font, -10)
  window:Clear(sf.Color(0, 0, 0))
  window:Draw(neg)
  local dark = window:Capture()
  for y = 0, 99, 3 do
    for x = 0, 199, 3 do
      t.expect_eq(dark:GetPixel(x, y).r, 0, "size -10 draws nothing")
    end
  end
  window:Close()
end
