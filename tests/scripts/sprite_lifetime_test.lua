-- Sprites keep their image's pixels; views of a sprite and of its image
-- outlive their owners.
local t = require "helper"

local V, C = sf.Vector2f, sf.Color
local red, green, black = C(255, 0, 0), C(0, 255, 0), C(0, 0, 0)

local function full_collect()
  t.full_collect()
end

local window = sf.RenderWindow(sf.VideoMode(32, 32), "lifetime test")
local function shows(sprite, x, y)
  window:Clear(black)
  window:Draw(sprite)
  local c = window:Capture():GetPixel(x, y)
  return string.format("%d,%d,%d", c.r, c.g, c.b)
end

-- The script drops the image a sprite shows: the sprite still shows it.
local sprite = sf.Sprite(sf.Image(4, 4, red), V(2, 2))
local image = sf.Image(4, 4, green)
local other = sf.Sprite()
other:SetImage(image)
image = nil
full_collect()
t.expect_eq(shows(sprite, 3, 3), "255,0,0")
t.expect_eq(shows(other, 1, 1), "0,255,0")

-- The image dropped while a draw with it is still pending.
image = sf.Image(4, 4, green)
local pending = sf.Sprite(image)
window:Clear(black)
window:Draw(pending)
pending:SetImage(sf.Image(1, 1, red))
pending, image = nil, nil
full_collect()
t.expect_eq(window:Capture():GetPixel(3, 3).g, 255)

-- GetImage, then SetImage with another image, then collect: the view reads
-- the first image.
image = sf.Image(5, 6, red)
sprite = sf.Sprite(image)
local view = sprite:GetImage()
sprite:SetImage(sf.Image(7, 7, green))
image = nil
full_collect()
t.expect_eq(view:GetWidth(), 5)
t.expect_eq(view:GetPixel(4, 5).r, 255)

-- Views from GetImage, GetSubRect and a pixel of the image view, with the
-- sprite and every image collected.
sprite = sf.Sprite(sf.Image(3, 2, green))
sprite:SetSubRect(sf.IntRect(1, 0, 3, 2))
local img_view = sprite:GetImage()
local sub = sprite:GetSubRect()
local px = img_view:GetPixel(2, 1)
sprite = nil
full_collect()
t.expect_eq(sub.left, 1)
t.expect_eq(sub.right, 3)
t.expect_eq(img_view:GetHeight(), 2)
t.expect_eq(px.g, 255)
img_view = nil
full_collect()
t.expect_eq(px.g, 255)
t.expect_eq(sub.bottom, 2)

-- Drawable views of a sprite survive it too.
sprite = sf.Sprite(sf.Image(1, 1), V(7, 8), V(1, 1), 0, C(1, 2, 3))
local pos, color = sprite:GetPosition(), sprite:GetColor()
sprite = nil
full_collect()
t.expect_eq(pos.y, 8)
t.expect_eq(color.b, 3)

-- The script's image re-created with a new size while a pixel view is held
-- and a sprite shows it.
image = sf.Image(2, 2, red)
px = image:GetPixel(1, 1)
sprite = sf.Sprite(image)
image:Create(20, 20, green)
full_collect()
t.expect_eq(px.r, 255)
t.expect_eq(sprite:GetImage():GetWidth(), 20)
t.expect_eq(shows(sprite, 1, 1), "0,255,0", "the sprite shows the re-created image")
t.expect_eq(sprite:GetSubRect().right, 2, "the sub-rect is kept")

-- The window goes before the sprites and images it drew.
window:Draw(sprite)
window = nil
full_collect()
t.expect_eq(sprite:GetImage():GetPixel(0, 0).g, 255)
