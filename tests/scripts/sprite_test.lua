-- sf.Sprite: construction forms, members, drawing.
local t = require "helper"
local NO_MATCH = t.NO_MATCH

local V, C = sf.Vector2f, sf.Color
local red, green, blue, yellow = C(255, 0, 0), C(0, 255, 0), C(0, 0, 255), C(255, 255, 0)
local black = C(0, 0, 0)

local rgba = t.rgba

local image = sf.Image(4, 3, red)

-- Construction forms and what the members of sf.Drawable read on them.
for _, c in ipairs {
  {"image", sf.Sprite(image), {0, 0}, {1, 1}, 0, {255, 255, 255, 255}},
  {"position", sf.Sprite(image, V(3, 4)), {3, 4}, {1, 1}, 0, {255, 255, 255, 255}},
  {"scale", sf.Sprite(image, V(3, 4), V(2, 5)), {3, 4}, {2, 5}, 0, {255, 255, 255, 255}},
  {"rotation", sf.Sprite(image, V(3, 4), V(2, 5), 45), {3, 4}, {2, 5}, 45, {255, 255, 255, 255}},
  {"colour", sf.Sprite(image, V(3, 4), V(2, 5), 30, C(1, 2, 3)), {3, 4}, {2, 5}, 30, {1, 2, 3, 255}},
  {"scale stored unchecked", sf.Sprite(image, V(0, 0), V(-1, 0)), {0, 0}, {-1, 0}, 0, {255, 255, 255, 255}},
} do
  local name, s, p, k, r, col = c[1], c[2], c[3], c[4], c[5], c[6]
  t.expect_eq(s:GetPosition().x, p[1], name)
  t.expect_eq(s:GetPosition().y, p[2], name)
  t.expect_eq(s:GetScale().x, k[1], name)
  t.expect_eq(s:GetScale().y, k[2], name)
  t.expect_near(s:GetRotation(), r, 1e-4, name)
  t.expect_eq(rgba(s:GetColor()), table.concat(col, ","), name)
  t.expect_eq(s:GetImage():GetWidth(), 4, name)
  local sub = s:GetSubRect()
  t.expect_eq(sub.left .. "," .. sub.top .. "," .. sub.right .. "," .. sub.bottom, "0,0,4,3", name)
end

-- Wrong kinds and orders match no form.
for _, c in ipairs {
  {"not an image", function() return sf.Sprite(V(1, 1)) end},
  {"a number", function() return sf.Sprite(5) end},
  {"colour before rotation", function() return sf.Sprite(image, V(0, 0), V(1, 1), C(1, 2, 3), 30) end},
  {"too many", function() return sf.Sprite(image, V(0, 0), V(1, 1), 30, C(1, 2, 3), 1) end},
} do
  t.expect_error(c[2], NO_MATCH, c[1])
end

-- A sprite answers every name of sf.Drawable besides its own.
local sprite = sf.Sprite()
for _, name in ipairs {
  "SetPosition", "SetX", "SetY", "SetScale", "SetCenter", "SetScaleX", "SetScaleY", "SetRotation",
  "SetColor", "SetBlendMode", "GetPosition", "GetScale", "GetCenter", "GetRotation", "GetColor",
  "GetBlendMode", "Move", "Scale", "Rotate", "TransformToLocal", "TransformToGlobal",
  "SetImage", "SetSubRect", "Resize", "FlipX", "FlipY", "GetImage", "GetSubRect", "GetSize",
  "GetPixel",
} do
  t.expect_eq(type(sprite[name]), "function", name)
end

-- Without an image: nil, sub-rect (0, 0, 1, 1). SetImage then takes the whole image.
t.expect_eq(sprite:GetImage(), nil)
t.expect_eq(sprite:GetSubRect().right, 1)
t.expect_eq(sprite:GetSubRect().bottom, 1)
sprite:SetImage(image)
t.expect_eq(sprite:GetImage():GetWidth(), image:GetWidth())
t.expect_eq(sprite:GetImage():GetHeight(), image:GetHeight())
t.expect_eq(sprite:GetSubRect().right, 4)
-- The view from GetSubRect follows SetSubRect and refuses writes.
local sub = sprite:GetSubRect()
sprite:SetSubRect(sf.IntRect(1, 2, 3, 4))
t.expect_eq(sub.left .. "," .. sub.top .. "," .. sub.right .. "," .. sub.bottom, "1,2,3,4")
t.expect_error(function() sub.left = 0 end, NO_MATCH)
-- Another image keeps the sub-rect.
sprite:SetImage(sf.Image(9, 9))
t.expect_eq(sprite:GetSubRect().right, 3)
t.expect_eq(sprite:GetImage():GetWidth(), 9)

-- The image view: const members only, accepted where an image is read.
local view = sf.Sprite(image):GetImage()
t.expect_eq(view:GetPixel(0, 0).r, 255)
t.expect_eq(view:IsSmooth(), true)
t.expect_near(view:GetTexCoords(sf.IntRect(0, 0, 2, 3)).right, 0.5)
t.expect_error(function() view:GetPixelsPtr() end, "Trying to use unregistered class")
for _, c in ipairs {
  {"SetPixel", function() view:SetPixel(0, 0, blue) end},
  {"SetSmooth", function() view:SetSmooth(false) end},
  {"Create", function() view:Create(1, 1, blue) end},
  {"LoadFromFile", function() view:LoadFromFile("x.png") end},
  {"CreateMaskFrom", function() view:CreateMaskFrom(red, 0) end},
  {"Copy", function() view:Copy(image, 0, 0, sf.IntRect(), false) end},
} do
  t.expect_error(c[2], NO_MATCH, c[1])
end
t.expect_eq(image:GetPixel(0, 0).b, 0, "the image is unchanged")
local positioned = sf.Sprite(image, V(3, 4))
t.expect_error(function() positioned:GetPosition().x = 1 end, NO_MATCH)
t.expect_eq(positioned:GetPosition().x, 3)
local other = sf.Sprite()
other:SetImage(view)
t.expect_eq(other:GetImage():GetWidth(), 4)
t.expect_eq(sf.Sprite(view, V(1, 1)):GetSubRect().right, 4)
local copy = sf.Image(view)
t.expect_eq(copy:GetWidth(), 4)
local target = sf.Image(4, 3, black)
target:Copy(view, 0, 0, sf.IntRect(), false)
t.expect_eq(target:GetPixel(3, 2).r, 255)
-- The view shows the image's later changes.
image:SetPixel(0, 0, green)
t.expect_eq(view:GetPixel(0, 0).g, 255)

-- Resize: two numbers and a vector leave the same state.
local a, b = sf.Sprite(sf.Image(4, 8)), sf.Sprite(sf.Image(4, 8))
a:Resize(8, 2)
b:Resize(V(8, 2))
t.expect_eq(a:GetScale().x, 2)
t.expect_eq(a:GetScale().y, 0.25)
t.expect_eq(b:GetScale().x, a:GetScale().x)
t.expect_eq(b:GetScale().y, a:GetScale().y)
t.expect_error(function() a:Resize(8) end, NO_MATCH)
t.expect_error(function() a:FlipX(1) end, NO_MATCH)
a:FlipX(true)
a:FlipY(false)

-- GetSize: the sub-rect's size times the scale, as a new vector.
local sized = sf.Sprite(sf.Image(4, 3), V(7, 7), V(2, 3))
t.expect_vec(sized:GetSize(), 8, 9, "GetSize")
sized:SetSubRect(sf.IntRect(1, 1, 2, 3))
t.expect_vec(sized:GetSize(), 2, 6, "GetSize of a sub-rect")
sized:Resize(20, 30)
t.expect_vec(sized:GetSize(), 20, 30, "GetSize after Resize")
local size = sized:GetSize()
size.x = 99
t.expect_vec(sized:GetSize(), 20, 30, "GetSize gives a new value")
t.expect_vec(sf.Sprite():GetSize(), 1, 1, "GetSize without an image")

-- GetPixel: the image's pixel within the sub-rect, as shown, times the
-- sprite's colour; a new value.
local pixels = sf.Image(3, 2, C(10, 20, 30))
pixels:SetPixel(2, 1, C(200, 100, 50))
pixels:SetPixel(1, 1, C(1, 2, 3))
local reader = sf.Sprite(pixels)
reader:SetSubRect(sf.IntRect(1, 1, 3, 2))
for _, c in ipairs {
  {"within the sub-rect", function() end, 1, 0, "200,100,50,255"},
  {"flipped", function(s) s:FlipX(true) end, 0, 0, "200,100,50,255"},
  {"tinted", function(s) s:FlipX(false); s:SetColor(C(128, 255, 0)) end, 1, 0, "100,100,0,255"},
  {"past the image: black", function() end, 2, 0, "0,0,0,255"},
} do
  c[2](reader)
  t.expect_eq(rgba(reader:GetPixel(c[3], c[4])), c[5], c[1])
end
local read = reader:GetPixel(0, 0)
read.r = 77
t.expect_eq(rgba(reader:GetPixel(0, 0)), "0,2,0,255", "GetPixel gives a new value")
local no_image = sf.Sprite()
no_image:SetColor(C(1, 2, 3))
t.expect_eq(rgba(no_image:GetPixel(0, 0)), "1,2,3,255", "GetPixel without an image")
for _, c in ipairs {
  {"GetPixel with one number", function() return reader:GetPixel(1) end},
  {"GetPixel with a string", function() return reader:GetPixel("1", 0) end},
  {"GetSize with an argument", function() return reader:GetSize(1) end},
} do
  t.expect_error(c[2], NO_MATCH, c[1])
end

-- Drawing: four colours scaled without smoothing, flips and a sub-rect.
local window = sf.RenderWindow(sf.VideoMode(64, 48), "sprite test")
local four = sf.Image(2, 2)
four:SetPixel(0, 0, red)
four:SetPixel(1, 0, green)
four:SetPixel(0, 1, blue)
four:SetPixel(1, 1, yellow)
four:SetSmooth(false)
local function blocks(flip_x, flip_y)
  window:Clear(black)
  local s = sf.Sprite(four, V(10, 4), V(10, 10))
  s:FlipX(flip_x)
  s:FlipY(flip_y)
  window:Draw(s)
  local shot = window:Capture()
  return table.concat({rgba(shot:GetPixel(15, 9)), rgba(shot:GetPixel(25, 9)),
                       rgba(shot:GetPixel(15, 19)), rgba(shot:GetPixel(25, 19))}, " ")
end
local R, G, B, Y = rgba(red), rgba(green), rgba(blue), rgba(yellow)
for _, c in ipairs {
  {false, false, {R, G, B, Y}},
  {true, false, {G, R, Y, B}},
  {false, true, {B, Y, R, G}},
  {true, true, {Y, B, G, R}},
} do
  t.expect_eq(blocks(c[1], c[2]), table.concat(c[3], " "), "flips " .. tostring(c[1]) .. " " .. tostring(c[2]))
end

-- The bottom row only, resized to 40 x 10: two 20-pixel blocks.
window:Clear(black)
local row = sf.Sprite(four)
row:SetSubRect(sf.IntRect(0, 1, 2, 2))
row:Resize(40, 10)
row:SetPosition(4, 30)
window:Draw(row)
-- Without an image: a rectangle of the sub-rect's size in the sprite's colour.
local plain = sf.Sprite()
plain:SetSubRect(sf.IntRect(0, 0, 5, 3))
plain:SetColor(green)
plain:SetPosition(50, 2)
window:Draw(plain)
local shot = window:Capture()
t.expect_eq(rgba(shot:GetPixel(5, 31)), B)
t.expect_eq(rgba(shot:GetPixel(43, 39)), Y)
t.expect_eq(rgba(shot:GetPixel(44, 35)), rgba(black))
t.expect_eq(rgba(shot:GetPixel(4, 29)), rgba(black))
t.expect_eq(rgba(shot:GetPixel(50, 2)), rgba(green))
t.expect_eq(rgba(shot:GetPixel(54, 4)), rgba(green))
t.expect_eq(rgba(shot:GetPixel(55, 4)), rgba(black))
t.expect_eq(rgba(shot:GetPixel(54, 5)), rgba(black))
window:Close()
