-- Capture and CopyScreen: the picture as seen, top row first; drawing order
-- kept across changes to an image.
local t = require "helper"
local NO_MATCH = t.NO_MATCH

local V, C = sf.Vector2f, sf.Color
local red, green, blue, black = C(255, 0, 0), C(0, 255, 0), C(0, 0, 255), C(0, 0, 0)

local rgba = t.rgba

-- A window that was never opened captures an empty image.
t.expect_eq(sf.RenderWindow():Capture():GetWidth(), 0)
t.expect_eq(sf.Image(2, 2):CopyScreen(sf.RenderWindow(), sf.IntRect()), false)

local window = sf.RenderWindow(sf.VideoMode(60, 40), "capture test")
t.expect_error(function() window:Capture(sf.IntRect()) end, NO_MATCH)

-- A red band at the top, a blue block lower left.
window:Clear(black)
local top = sf.Sprite()
top:SetSubRect(sf.IntRect(0, 0, 60, 5))
top:SetColor(red)
window:Draw(top)
local block = sf.Sprite(sf.Image(10, 10, blue), V(5, 25))
window:Draw(block)

local shot = window:Capture()
t.expect_eq(shot:GetWidth(), t.window_width(60))
t.expect_eq(shot:GetHeight(), 40)
t.expect_eq(rgba(shot:GetPixel(30, 0)), rgba(red), "top row first")
t.expect_eq(rgba(shot:GetPixel(30, 39)), rgba(black))
t.expect_eq(rgba(shot:GetPixel(6, 30)), rgba(blue))
t.expect_eq(shot:IsSmooth(), true)

-- CopyScreen of a sub-rectangle: as seen, clamped to the window.
local part = sf.Image()
t.expect_eq(part:CopyScreen(window, sf.IntRect(0, 20, 20, 100)), true)
t.expect_eq(part:GetWidth(), 20)
t.expect_eq(part:GetHeight(), 20)
t.expect_eq(rgba(part:GetPixel(5, 5)), rgba(blue), "(5, 25) of the window")
t.expect_eq(rgba(part:GetPixel(5, 0)), rgba(black))
t.expect_eq(rgba(part:GetPixel(5, 16)), rgba(black))
t.expect_eq(part:CopyScreen(window, sf.IntRect()), true)
t.expect_eq(part:GetWidth(), t.window_width(60))
t.expect_eq(rgba(part:GetPixel(59, 4)), rgba(red))
t.expect_error(function() part:CopyScreen(window) end, NO_MATCH)

-- Batching keeps the order and timing of 1.x: a change to an image after a
-- draw does not reach that draw.
window:Clear(black)
local image = sf.Image(4, 4, red)
local sprite = sf.Sprite(image, V(0, 0))
window:Draw(sprite)
image:SetPixel(0, 0, green)
sprite:SetPosition(20, 0)
window:Draw(sprite)
image:Create(4, 4, blue)
sprite:SetPosition(40, 0)
window:Draw(sprite)
shot = window:Capture()
t.expect_eq(rgba(shot:GetPixel(0, 0)), rgba(red), "first copy: the old pixels")
t.expect_eq(rgba(shot:GetPixel(20, 0)), rgba(green), "second copy: the changed pixel")
t.expect_eq(rgba(shot:GetPixel(23, 3)), rgba(red))
t.expect_eq(rgba(shot:GetPixel(40, 0)), rgba(blue), "third copy: the re-created image")

-- A captured image can be shown by a sprite.
window:Clear(black)
window:Draw(sf.Sprite(shot, V(0, 10)))
t.expect_eq(rgba(window:Capture():GetPixel(20, 10)), rgba(green))

window:Close()
t.expect_eq(window:Capture():GetWidth(), 0, "closed")
t.expect_eq(part:CopyScreen(window, sf.IntRect()), false)
t.expect_eq(part:GetWidth(), 0)
