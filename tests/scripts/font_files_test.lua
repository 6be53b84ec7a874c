-- Damaged and hostile font files: a load gives false, or a font whose text
-- keeps sane measures; none may end the process or take memory the file
-- does not hold.
local t = require "helper"
local fonts = require "fonts"

local function T(s) return sf.Unicode.Text(s) end
local sans = fonts.read(fonts.find("LiberationSans-Regular.ttf"))

local function be(s, at, n)  -- a big-endian number at 0-based offset at
  local v = 0
  for i = 1, n do v = v * 256 + s:byte(at + i) end
  return v
end
-- The offset of a TrueType table, by its tag.
local function table_at(font, tag)
  for i = 0, be(font, 4, 2) - 1 do
    local record = 12 + 16 * i
    if font:sub(record + 1, record + 4) == tag then return be(font, record + 8, 4) end
  end
  error("no table " .. tag)
end
local function patch(font, at, bytes) return font:sub(1, at) .. bytes .. font:sub(at + #bytes + 1) end

-- Glyphs that reach further than 8 ems are damaged: left out, as characters
-- the font lacks. A units-per-em of 16 instead of 2048 (2 bytes changed)
-- makes every glyph 128 times its size: 2.5 rasterised each at that size
-- (a 37-character line measured 26,618 x 547 and its page took 1.3 GB).
local text = "Sphinx of black quartz, judge my vow!"
local head = table_at(sans, "head")
for _, c in ipairs {
  {"the font as it is", sans, true},
  {"units per em 16", patch(sans, head + 18, "\0\16"), false},
} do
  local f = sf.Font()
  t.expect_eq(f:LoadFromMemory(c[2], #c[2], 30), true, c[1])
  local s = sf.String(T(text), f, 30)
  local r = s:GetRect()
  local width, height = r.right - r.left, r.bottom - r.top
  t.expect_true(width <= #text * 8 * 30 and height <= 9 * 30,
    c[1] .. ": measures " .. width .. " x " .. height)
  t.expect_eq(width > 0, c[3], c[1] .. ": has glyphs")
end

-- A file larger than any font is refused before it is read (a 2 GB file was
-- read whole: 2 GB and 11 s). A sparse file takes no room on disk.
local huge = os.tmpname()
local f = assert(io.open(huge, "wb"))
f:write("\0\1\0\0")
f:seek("set", 2 ^ 31)
f:write("x")
f:close()
local font = sf.Font()
font:LoadFromMemory(sans, #sans, 20)
local clock = sf.Clock()
t.expect_eq(font:LoadFromFile(huge, 30), false, "a 2 GB file")
t.expect_eq(font:GetCharacterSize(), 20, "a refused file leaves the font")
os.remove(huge)
