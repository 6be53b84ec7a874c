-- What an image's texture shows: the soft border of smoothed images, and
-- images re-made to another shape between two draws.
local t = require "helper"

local black = sf.Color(0, 0, 0)
local window = sf.RenderWindow(sf.VideoMode(160, 120), "image texture test")

local function shot_of(sprite)
  window:Clear(black)
  window:Draw(sprite)
  return window:Capture()
end

-- A white 2x2 image drawn at (10, 10) with scale 10: with smoothing (the
-- default) the outer half texel fades to transparent, as in 1.x.
do
  local image = sf.Image(2, 2, sf.Color(255, 255, 255))
  local sprite = sf.Sprite(image, sf.Vector2f(10, 10), sf.Vector2f(10, 10))
  local shot = shot_of(sprite)
  for _, p in ipairs({
    { 10, 20, 77 }, { 11, 20, 108 }, { 12, 20, 143 }, { 13, 20, 185 }, { 20, 20, 255 },
    { 28, 20, 108 }, { 29, 20, 77 }, { 10, 10, 23 }, { 20, 29, 77 }, { 29, 29, 23 },
    { 9, 20, 0 }, { 30, 20, 0 },
  }) do
    t.expect_near(shot:GetPixel(p[1], p[2]).r, p[3], 3, "smooth " .. p[1] .. "," .. p[2])
  end

  -- Without smoothing: a hard edge.
  image:SetSmooth(false)
  shot = shot_of(sprite)
  for _, p in ipairs({ { 10, 20, 255 }, { 29, 20, 255 }, { 10, 10, 255 }, { 29, 29, 255 },
                       { 9, 20, 0 }, { 30, 20, 0 }, { 20, 9, 0 }, { 20, 30, 0 } }) do
    t.expect_eq(shot:GetPixel(p[1], p[2]).r, p[3], "hard " .. p[1] .. "," .. p[2])
  end
end

-- Without smoothing, a coordinate past the image takes the edge texel, as
-- 1.x's GL_CLAMP did (values measured against 1.x).
do
  -- An 8x6 image whose texel (x, y) is (30x, 40y, 100).
  local image = sf.Image(8, 6)
  for y = 0, 5 do
    for x = 0, 7 do image:SetPixel(x, y, sf.Color(30 * x, 40 * y, 100)) end
  end
  image:SetSmooth(false)
  local sprite = sf.Sprite(image, sf.Vector2f(10, 80), sf.Vector2f(6, 6))
  sprite:SetSubRect(sf.IntRect(6, 4, 10, 8))
  local shot = shot_of(sprite)
  for _, p in ipairs({
    { 10, 80, 6, 4 }, { 21, 85, 7, 4 }, { 30, 80, 7, 4 }, { 33, 103, 7, 5 }, { 12, 103, 6, 5 },
  }) do
    local c = shot:GetPixel(p[1], p[2])
    t.expect_eq(string.format("%d,%d,%d", c.r, c.g, c.b),
      string.format("%d,%d,100", 30 * p[3], 40 * p[4]),
      "past the image at " .. p[1] .. "," .. p[2] .. ": texel " .. p[3] .. "," .. p[4])
  end
  t.expect_eq(shot:GetPixel(35, 90).b, 0, "the sprite ends at its sub-rectangle's size")
  -- An edge exactly on a pixel centre keeps its first column: 24 pixels wide.
  local row = sf.Image(8, 2, sf.Color(255, 255, 255))
  row:SetSmooth(false)
  shot = shot_of(sf.Sprite(row, sf.Vector2f(100.5, 10), sf.Vector2f(3, 3)))
  local first, last
  for x = 95, 130 do
    if shot:GetPixel(x, 12).r == 255 then
      first = first or x
      last = x
    end
  end
  t.expect_eq(first, 100, "first column")
  t.expect_eq(last, 123, "last column")
end

-- A sub-rectangle samples its real neighbours inside the image; only the
-- image's own edges fade.
do
  local image = sf.Image(4, 4, sf.Color(255, 255, 255))
  local inner = sf.Sprite(image, sf.Vector2f(10, 10), sf.Vector2f(10, 10))
  inner:SetSubRect(sf.IntRect(1, 1, 3, 3))
  local shot = shot_of(inner)
  for _, p in ipairs({ { 10, 10 }, { 10, 20 }, { 29, 29 }, { 20, 29 } }) do
    t.expect_eq(shot:GetPixel(p[1], p[2]).r, 255, "inner " .. p[1] .. "," .. p[2])
  end
  local corner = sf.Sprite(image, sf.Vector2f(10, 10), sf.Vector2f(10, 10))
  corner:SetSubRect(sf.IntRect(0, 0, 2, 2))
  shot = shot_of(corner)
  t.expect_near(shot:GetPixel(10, 10).r, 23, 3, "image corner")
  t.expect_near(shot:GetPixel(10, 29).r, 77, 3, "image edge")
  t.expect_eq(shot:GetPixel(29, 29).r, 255, "inside the image")
end

-- An image drawn at 100x10, re-made at 10x100 and again at 100x10 with no
-- draw between, shows the last 100x10 picture.
for _, case in ipairs({
  { "Create", function(image)
      t.expect_eq(image:Create(10, 100, sf.Color(0, 255, 0)), true)
      t.expect_eq(image:Create(100, 10, sf.Color(0, 0, 255)), true)
    end },
  { "LoadFromPixels", function(image)
      t.expect_eq(image:LoadFromPixels(10, 100, nil), true)
      image:SetPixel(5, 50, sf.Color(255, 0, 0))
      t.expect_eq(image:LoadFromPixels(100, 10, nil), true)
      image:Copy(sf.Image(100, 10, sf.Color(0, 0, 255)), 0, 0, sf.IntRect(0, 0, 0, 0), false)
    end },
  { "LoadFromMemory", function(image)
      -- Uncompressed 24-bit TGA files of one colour, rows top first.
      local function tga(w, h, r, g, b)
        return string.char(0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, w % 256, math.floor(w / 256),
                           h % 256, math.floor(h / 256), 24, 0x20) .. string.char(b, g, r):rep(w * h)
      end
      local tall, wide = tga(10, 100, 0, 255, 0), tga(100, 10, 0, 0, 255)
      t.expect_eq(image:LoadFromMemory(tall, #tall), true)
      image:SetPixel(5, 50, sf.Color(255, 0, 0))
      t.expect_eq(image:LoadFromMemory(wide, #wide), true)
    end },
  { "CopyScreen", function(image)
      window:Clear(sf.Color(0, 0, 255))
      t.expect_eq(image:CopyScreen(window, sf.IntRect(0, 0, 10, 100)), true)
      t.expect_eq(image:CopyScreen(window, sf.IntRect(0, 0, 100, 10)), true)
    end },
}) do
  local image = sf.Image(100, 10, sf.Color(255, 0, 0))
  image:SetSmooth(false)
  local sprite = sf.Sprite(image, sf.Vector2f(0, 20))
  shot_of(sprite)
  case[2](image)
  t.expect_eq(image:GetWidth(), 100, case[1])
  local shot = shot_of(sprite)
  for _, p in ipairs({ { 0, 20 }, { 50, 25 }, { 99, 29 } }) do
    local c = shot:GetPixel(p[1], p[2])
    t.expect_eq(string.format("%d,%d,%d", c.r, c.g, c.b), "0,0,255", case[1] .. " " .. p[1] .. "," .. p[2])
  end
  t.expect_eq(shot:GetPixel(50, 31).b, 0, case[1] .. ": nothing below")
end
-- Pixels changed between two draws reach the texture, whichever rows change
-- and in whatever order: each change widens the rows to upload.
do
  local image = sf.Image(2, 8, sf.Color(0, 0, 0))
  image:SetSmooth(false)
  local sprite = sf.Sprite(image, sf.Vector2f(10, 10), sf.Vector2f(4, 4))
  shot_of(sprite)  -- the texture exists and is up to date
  for _, case in ipairs({
    { "lower, then upper", { 6, 1 } },
    { "upper, then lower", { 1, 6 } },
    { "middle, then both ends", { 4, 0, 7 } },
  }) do
    image:Create(2, 8, sf.Color(0, 0, 0))
    shot_of(sprite)
    for _, row in ipairs(case[2]) do image:SetPixel(1, row, sf.Color(255, 255, 255)) end
    local shot = shot_of(sprite)
    for row = 0, 7 do
      local want = 0
      for _, r in ipairs(case[2]) do if r == row then want = 255 end end
      t.expect_eq(shot:GetPixel(15, 10 + row * 4 + 2).r, want, case[1] .. ": row " .. row)
    end
  end
end

window:Close()
