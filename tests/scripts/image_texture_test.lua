-- What an image's texture shows: images re-made to another shape between
-- two draws.
local t = require "helper"

local black = sf.Color(0, 0, 0)
local window = sf.RenderWindow(sf.VideoMode(120, 120), "image texture test")

local function shot_of(sprite)
  window:Clear(black)
  window:Draw(sprite)
  return window:Capture()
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
window:Close()
