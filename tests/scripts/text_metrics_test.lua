-- Text measures as 1.x measured it: advances of the default font at 30
-- pixels (FreeType's normal hinting, whole pixels) scaled by size / 30, and
-- a vertical tab four lines down.
local t = require "helper"

local function T(s) return sf.Unicode.Text(s) end
local font = sf.Font.GetDefaultFont()
local function S(text, size) return sf.String(T(text), font, size) end
local function rect(s)
  local r = s:GetRect()
  return { r.left, r.top, r.right, r.bottom }
end

-- The numbers 1.x gave.
t.expect_eq(table.concat(rect(S("Hello", 30)), ","), "0,0,70,30", "Hello at 30")
do
  local s = S("Hello", 15)
  local xs = {}
  for i = 1, 5 do xs[i] = s:GetCharacterPos(i).x end
  t.expect_eq(table.concat(xs, ","), "11,19.5,23,26.5,35", "Hello at 15")
end
t.expect_eq(S("Hello", 45):GetRect().right, 105, "Hello at 45")
for c, advance in pairs({ H = 22, e = 17, ["#"] = 17, ["!"] = 8 }) do
  for _, size in ipairs({ 15, 30, 45 }) do
    t.expect_eq(S(c, size):GetCharacterPos(1).x, advance * size / 30, c .. " at " .. size)
  end
end

-- Positions and rectangles scale exactly with the size, halves included.
for _, text in ipairs({ "Hello, world!", "The quick brown fox\njumps over", "a\tb c" }) do
  local base = S(text, 30)
  for _, size in ipairs({ 15, 45, 7.5 }) do
    local s = S(text, size)
    for i = 0, #text do
      local p, q = s:GetCharacterPos(i), base:GetCharacterPos(i)
      t.expect_near(p.x, q.x * size / 30, 1e-4, text .. " x " .. i)
      t.expect_near(p.y, q.y * size / 30, 1e-4, text .. " y " .. i)
    end
    local r, b = rect(s), rect(base)
    t.expect_near(r[3], b[3] * size / 30, 1e-4, text .. " right")
    t.expect_near(r[4], b[4] * size / 30, 1e-4, text .. " bottom")
  end
end

-- Styles keep their rules: bold +1 unit, italic +0.208 size, underline room.
do
  local plain = rect(S("Hello", 15))
  local function styled(style)
    local s = S("Hello", 15)
    s:SetStyle(style)
    return rect(s)
  end
  t.expect_eq(styled(sf.String.Bold)[3], plain[3] + 0.5)
  t.expect_eq(styled(sf.String.Bold)[4], plain[4] + 0.5)
  t.expect_near(styled(sf.String.Italic)[3], plain[3] + 0.208 * 15)
  t.expect_eq(styled(sf.String.Underlined)[4], 15 + 2)
  -- 1.x adds 4 units below a last line that reaches less than 4 units below
  -- its baseline. The rectangle also holds the bar (a mend): that changes
  -- only lines whose glyphs all end above the baseline, or whitespace.
  for _, c in ipairs {
    {"$", 30, 36, "a glyph 2 units below the baseline: 1.x's 4 more"},
    {"$", 15, 18, "the same at half the size"},
    {"g", 30, 36, "a descender 6 units below: no more room"},
    {",", 30, 34, "exactly 4 units below: no more room"},
    {"Hello", 30, 34, "on the baseline: 4 more, the bar's bottom"},
    {"x\n$", 30, 66, "the last line counts"},
    {"$\nx", 30, 64, "only the last line counts"},
    {"-", 30, 34, "above the baseline: 1.x's 28 would miss the bar (mend)"},
    {"   ", 30, 34, "whitespace: 1.x's 4 would miss the bar (mend)"},
  } do
    local s = S(c[1], c[2])
    s:SetStyle(sf.String.Underlined)
    t.expect_eq(s:GetRect().bottom, c[3], string.format("%q at %d: %s", c[1], c[2], c[4]))
  end
  local bold = S("$", 30)
  bold:SetStyle(sf.String.Underlined + sf.String.Bold)
  t.expect_eq(bold:GetRect().bottom, 37, "bold adds its unit first")
end

-- Vertical tab: four lines down, same x, in positions, rectangle and drawing.
do
  local s = S("a\vb", 30)
  local p = s:GetCharacterPos(2)
  t.expect_eq(p.x, 17); t.expect_eq(p.y, 120)
  t.expect_eq(table.concat(rect(s), ","), "0,0,34,150")
  local half = S("a\vb", 15)
  t.expect_eq(half:GetCharacterPos(2).y, 60)
  t.expect_eq(S("a\v\nb", 30):GetCharacterPos(3).y, 150)

  local window = sf.RenderWindow(sf.VideoMode(80, 160), "vertical tab")
  window:Clear(sf.Color(0, 0, 0))
  window:Draw(s)
  local shot = window:Capture()
  -- Lit rows: the a in rows 0..30 at x < 17, the b in rows 120..150 at x >= 17,
  -- nothing between.
  local a, b, between = 0, 0, 0
  for y = 0, 159 do
    for x = 0, 79 do
      if shot:GetPixel(x, y).r > 64 then
        if y < 31 and x < 18 then a = a + 1
        elseif y >= 120 and y < 151 and x >= 17 and x < 35 then b = b + 1
        else between = between + 1 end
      end
    end
  end
  t.expect_true(a > 20, "a drawn: " .. a)
  t.expect_true(b > 20, "b drawn: " .. b)
  t.expect_eq(between, 0, "lit elsewhere")
  window:Close()
end
