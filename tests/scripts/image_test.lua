-- sf.Image: construction forms, members, failures.
local t = require "helper"
local NO_MATCH = t.NO_MATCH

local function rgba(r, g, b, a)
  local c = sf.Color(r, g, b)
  c.a = a or 255
  return c
end

local function expect_color(c, r, g, b, a, what)
  t.expect_eq(string.format("%d,%d,%d,%d", c.r, c.g, c.b, c.a),
              string.format("%d,%d,%d,%d", r, g, b, a), what)
end

local fixture = os.getenv("KIV_FIXTURES") .. "/rgba_3x2.png"
local function read_all(path)
  local f = assert(io.open(path, "rb"))
  local s = f:read("*a")
  f:close()
  return s
end

-- Construction forms: size and colour.
for _, c in ipairs {
  {"empty", sf.Image(), 0, 0},
  {"black", sf.Image(4, 3), 4, 3, {0, 0, 0, 255}},
  {"coloured", sf.Image(4, 3, sf.Color(255, 255, 255)), 4, 3, {255, 255, 255, 255}},
  {"nil pixels: white", sf.Image(2, 5, nil), 2, 5, {255, 255, 255, 255}},
  {"copy", sf.Image(sf.Image(3, 1, rgba(1, 2, 3, 4))), 3, 1, {1, 2, 3, 4}},
} do
  local name, img, w, h, col = c[1], c[2], c[3], c[4], c[5]
  t.expect_eq(img:GetWidth(), w, name)
  t.expect_eq(img:GetHeight(), h, name)
  t.expect_eq(img:IsSmooth(), true, name)
  if col then expect_color(img:GetPixel(w - 1, h - 1), col[1], col[2], col[3], col[4], name) end
end

-- Anything but nil where pixels go matches no form; nothing of the kind is a script class.
for _, bad in ipairs { {}, "pixels", 5, true, sf.IntRect() } do
  t.expect_error(function() return sf.Image(2, 2, bad) end, NO_MATCH, type(bad))
  t.expect_error(function() return sf.Image(2, 2):LoadFromPixels(2, 2, bad) end, NO_MATCH, type(bad))
end
t.expect_error(function() return sf.Image(2) end, NO_MATCH)

-- A copy is independent of its source.
local source = sf.Image(2, 2, sf.Color(255, 0, 0))
local copy = sf.Image(source)
source:SetPixel(0, 0, sf.Color(0, 0, 255))
expect_color(copy:GetPixel(0, 0), 255, 0, 0, 255, "copy")

-- Sizes that are refused fail cleanly, without allocating.
local huge = sf.Image(70000, 70000)
t.expect_eq(huge:GetWidth(), 0)
t.expect_eq(sf.Image(70000, 70000, nil):GetWidth(), 0)
local img = sf.Image(2, 2)
img:SetSmooth(false)
t.expect_eq(img:LoadFromPixels(70000, 70000, nil), false)
t.expect_eq(img:GetWidth(), 0)
t.expect_eq(img:IsSmooth(), true, "a failed create turns smoothing on")
t.expect_eq(img:Create(0, 4, sf.Color()), false)
t.expect_eq(img:Create(3, 4, sf.Color(0, 255, 0)), true)
t.expect_eq(img:LoadFromPixels(5, 1, nil), true)
t.expect_eq(img:GetWidth(), 5)
expect_color(img:GetPixel(4, 0), 255, 255, 255, 255, "LoadFromPixels(nil) is white")
t.expect_error(function() img:Create(3, 4) end, NO_MATCH, "Create needs the colour")

-- SetPixel / GetPixel in and out of range.
img = sf.Image(3, 2, sf.Color(10, 20, 30))
img:SetPixel(2, 1, rgba(1, 2, 3, 4))
expect_color(img:GetPixel(2, 1), 1, 2, 3, 4, "in range")
img:SetPixel(3, 0, sf.Color(255, 255, 255))
img:SetPixel(0, 2, sf.Color(255, 255, 255))
for y = 0, 1 do
  for x = 0, 2 do
    if x ~= 2 or y ~= 1 then expect_color(img:GetPixel(x, y), 10, 20, 30, 255, "out-of-range write ignored") end
  end
end
expect_color(img:GetPixel(3, 0), 0, 0, 0, 255, "out of range reads opaque black")
expect_color(img:GetPixel(0, 100), 0, 0, 0, 255, "out of range reads opaque black")

-- The pixel view reads through and refuses writes.
local view = img:GetPixel(0, 0)
img:SetPixel(0, 0, sf.Color(7, 8, 9))
expect_color(view, 7, 8, 9, 255, "view reads through")
t.expect_error(function() view.r = 5 end, NO_MATCH)
t.expect_eq(view.r, 7)

-- CreateMaskFrom: the alpha is required; no member of the 1.x name.
img = sf.Image(2, 1, sf.Color(255, 0, 255))
img:SetPixel(1, 0, sf.Color(255, 0, 254))
t.expect_error(function() img:CreateMaskFrom(sf.Color(255, 0, 255)) end, NO_MATCH)
img:CreateMaskFrom(sf.Color(255, 0, 255), 0)
t.expect_eq(img:GetPixel(0, 0).a, 0)
t.expect_eq(img:GetPixel(1, 0).a, 255)
t.expect_eq(img.CreateMaskFromColor, nil)

-- Copy: all five arguments; with and without alpha; a clamped rectangle.
local dst = sf.Image(4, 4, sf.Color(0, 0, 0))
local src = sf.Image(2, 2, rgba(255, 255, 255, 51))
t.expect_error(function() dst:Copy(src, 0, 0) end, NO_MATCH)
t.expect_error(function() dst:Copy(src, 0, 0, sf.IntRect()) end, NO_MATCH)
dst:Copy(src, 1, 1, sf.IntRect(-5, -5, 1, 9), false)
expect_color(dst:GetPixel(1, 1), 255, 255, 255, 51, "raw copy takes the alpha too")
expect_color(dst:GetPixel(1, 2), 255, 255, 255, 51, "clamped to the source's height")
expect_color(dst:GetPixel(2, 1), 0, 0, 0, 255, "clamped to one column")
dst:Copy(src, 2, 2, sf.IntRect(), true)
expect_color(dst:GetPixel(3, 3), 51, 51, 51, 255, "blended by the source alpha, destination alpha kept")

-- GetTexCoords gives an independent rectangle.
img = sf.Image(4, 8)
local tc = img:GetTexCoords(sf.IntRect(1, 2, 3, 8))
t.expect_near(tc.left, 0.25)
t.expect_near(tc.top, 0.25)
t.expect_near(tc.right, 0.75)
t.expect_near(tc.bottom, 1)
tc.left = 9
t.expect_near(img:GetTexCoords(sf.IntRect(1, 2, 3, 8)).left, 0.25)

-- Smoothing.
img:SetSmooth(false)
t.expect_eq(img:IsSmooth(), false)

-- Loading: from memory (with zero bytes in the string) equals from file.
local bytes = read_all(fixture)
t.expect_true(bytes:find("\0", 1, true), "the fixture has zero bytes")
local from_file, from_memory = sf.Image(), sf.Image()
t.expect_eq(from_file:LoadFromFile(fixture), true)
t.expect_eq(from_memory:LoadFromMemory(bytes, #bytes), true)
t.expect_eq(from_memory:GetWidth(), 3)
t.expect_eq(from_memory:GetHeight(), 2)
for y = 0, 1 do
  for x = 0, 2 do
    local a, b = from_file:GetPixel(x, y), from_memory:GetPixel(x, y)
    expect_color(b, a.r, a.g, a.b, a.a, "pixel " .. x .. "," .. y)
  end
end
expect_color(from_file:GetPixel(0, 1), 255, 255, 255, 128, "fixture pixel")

-- Failed loads return false and empty the image; no data leaves it alone.
for _, c in ipairs {
  {"missing file", function(i) return i:LoadFromFile(fixture .. ".missing") end},
  {"garbage", function(i) return i:LoadFromMemory("GIF89 not\0really", 16) end},
  {"truncated", function(i) return i:LoadFromMemory(bytes, 20) end},
} do
  local i = sf.Image(2, 2)
  i:SetSmooth(false)
  t.expect_eq(c[2](i), false, c[1])
  t.expect_eq(i:GetWidth(), 0, c[1])
  t.expect_eq(i:IsSmooth(), true, c[1])
end
for _, c in ipairs { {"nil data", nil, 10}, {"size 0", bytes, 0} } do
  local i = sf.Image(2, 2)
  t.expect_eq(i:LoadFromMemory(c[2], c[3]), false, c[1])
  t.expect_eq(i:GetWidth(), 2, c[1])
end
-- A size beyond the string is a script error, and the image is untouched.
local i = sf.Image(2, 2)
t.expect_error(function() i:LoadFromMemory(bytes, #bytes + 1) end,
  "std::logic_error: 'LoadFromMemory: size " .. (#bytes + 1) ..
  " is larger than the data (" .. #bytes .. " bytes)'")
t.expect_eq(i:GetWidth(), 2)
t.expect_error(function() i:LoadFromMemory(bytes) end, NO_MATCH)
t.expect_error(function() i:LoadFromMemory(5, 1) end, NO_MATCH)

-- GetPixelsPtr: nil when empty, the binding library's error otherwise.
t.expect_eq(sf.Image():GetPixelsPtr(), nil)
local err = t.expect_error(function() return from_file:GetPixelsPtr() end,
  "std::runtime_error: 'Trying to use unregistered class'")
t.expect_eq(err:sub(-1), "'")

-- Bind does nothing on an empty image.
sf.Image():Bind()

-- SaveToFile: the formats 1.x wrote, read back; false for what cannot be
-- written (with one line on standard error).
do
  local base = os.tmpname()
  local picture = sf.Image(16, 8, sf.Color(255, 0, 0))
  for x = 8, 15 do for y = 0, 7 do picture:SetPixel(x, y, sf.Color(0, 0, 255)) end end
  picture:SetPixel(0, 0, rgba(10, 20, 30, 128))
  for _, c in ipairs {
    {".png", true, 0}, {".tga", true, 0}, {".bmp", false, 0}, {".jpg", false, 12},
  } do
    local path = base .. c[1]
    t.expect_eq(picture:SaveToFile(path), true, c[1])
    local back = sf.Image()
    t.expect_eq(back:LoadFromFile(path), true, c[1] .. " read back")
    os.remove(path)
    t.expect_eq(back:GetWidth() .. "x" .. back:GetHeight(), "16x8", c[1])
    for _, p in ipairs { {4, 4, 255, 0, 0}, {12, 4, 0, 0, 255} } do
      local got = back:GetPixel(p[1], p[2])
      for k, name in ipairs { "r", "g", "b" } do
        t.expect_near(got[name], p[2 + k], c[3], c[1] .. " " .. name .. " at " .. p[1])
      end
    end
    t.expect_eq(back:GetPixel(0, 0).a, c[2] and 128 or 255, c[1] .. " alpha")
  end
  -- A read-only view saves too.
  local path = base .. ".png"
  t.expect_eq(sf.Sprite(picture):GetImage():SaveToFile(path), true, "a view")
  os.remove(path)
  for _, c in ipairs {
    {"an empty image", sf.Image(), base .. ".png"},
    {"a format 1.x did not write", picture, base .. ".gif"},
    {"no extension", picture, base},
    {"a missing folder", picture, base .. "/no/such/folder/a.png"},
  } do
    t.expect_eq(c[2]:SaveToFile(c[3]), false, c[1])
  end
  os.remove(base)
  t.expect_error(function() picture:SaveToFile() end, NO_MATCH)
  t.expect_error(function() picture:SaveToFile(5) end, NO_MATCH)
end

-- GetValidTextureSize: textures are made at the image's own size.
for _, size in ipairs { 1, 3, 100, 1000 } do
  t.expect_eq(sf.Image.GetValidTextureSize(size), size)
end
t.expect_error(function() return sf.Image.GetValidTextureSize() end, NO_MATCH)
