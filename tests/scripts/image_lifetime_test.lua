-- Pixel views outlive re-creation and collection of their image.
local t = require "helper"

local img = sf.Image(2, 2, sf.Color(10, 20, 30))
local view = img:GetPixel(1, 1)
local outside = img:GetPixel(5, 5)

-- Re-created with a new size: the view keeps the pixel it had.
t.expect_eq(img:Create(300, 200, sf.Color(1, 2, 3)), true)
collectgarbage()
t.expect_eq(view.r, 10)
img:SetPixel(1, 1, sf.Color(99, 99, 99))
t.expect_eq(view.g, 20)

-- Re-created with the same size: the same storage, so the view reads the new pixel.
local small = sf.Image(2, 2, sf.Color(10, 20, 30))
local same = small:GetPixel(0, 1)
small:Create(2, 2, sf.Color(40, 50, 60))
t.expect_eq(same.b, 60)

-- Failed loads and emptying drop the storage from the image only.
small:LoadFromFile("no such file.png")
t.expect_eq(same.b, 60)

-- The image collected: views are still readable.
img, small = nil, nil
t.full_collect()
t.expect_eq(view.b, 30)
t.expect_eq(same.r, 40)
t.expect_eq(outside.a, 255)
t.expect_eq(outside.r, 0)

-- A view taken from a temporary image.
local v = sf.Image(1, 1, sf.Color(5, 6, 7)):GetPixel(0, 0)
collectgarbage()
t.expect_eq(v.g, 6)
