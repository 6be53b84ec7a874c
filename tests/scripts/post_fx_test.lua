-- sf.PostFX: 1.x's effect language on the shaders of the graphics driver
-- (Mesa's llvmpipe here), applied to everything drawn so far.
local t = require "helper"
local NO_MATCH = t.NO_MATCH
local rgba = t.rgba

t.expect_eq(sf.PostFX.CanUsePostFX(), true, "shaders on this driver")

local window = sf.RenderWindow(sf.VideoMode(64, 48), "post-effect test")
local red, blue = sf.Color(255, 0, 0), sf.Color(0, 0, 255)
local left = sf.Shape.Rectangle(sf.Vector2f(0, 0), sf.Vector2f(32, 48), red, 0, red)
local right = sf.Shape.Rectangle(sf.Vector2f(32, 0), sf.Vector2f(64, 48), blue, 0, blue)

-- Red on the left, blue on the right, the effect over them; the picture.
local function apply(fx)
  window:Clear(sf.Color(0, 0, 0))
  window:Draw(left)
  window:Draw(right)
  window:Draw(fx)
  return window:Capture()
end

local function expect_pixels(shot, probes, what, tolerance)
  for _, p in ipairs(probes) do
    local c = shot:GetPixel(p[1], p[2])
    for k, name in ipairs { "r", "g", "b" } do
      t.expect_near(c[name], p[3][k], tolerance or 0,
        string.format("%s: %s at (%d, %d), got %s", what, name, p[1], p[2], rgba(c)))
    end
  end
end

-- Colour inversion of the picture so far.
local invert = sf.PostFX()
t.expect_eq(invert:LoadFromMemory([[
texture framebuffer

effect
{
    _out = vec4(vec3(1.0) - framebuffer(_in).rgb, 1.0);
}
]]), true, "inversion loads")
expect_pixels(apply(invert), {
  {2, 2, {0, 255, 255}}, {30, 45, {0, 255, 255}}, {33, 2, {255, 255, 0}}, {62, 45, {255, 255, 0}},
}, "inverted")

-- A parameterised tint, changed between draws; the drawable's transform does
-- not move an effect, which covers the whole target.
local tint = sf.PostFX()
t.expect_eq(tint:LoadFromMemory([[
texture framebuffer
vec3 color
effect
{
    _out = vec4(framebuffer(_in).rgb * color, 1.0);
}
]]), true, "tint loads")
tint:SetParameter("color", 0.5, 1, 0)
tint:SetPosition(30, 30)
tint:SetScale(0.5, 0.5)
expect_pixels(apply(tint), { {2, 2, {128, 0, 0}}, {62, 45, {0, 0, 0}} }, "tinted", 1)
tint:SetParameter("color", 0, 0, 1)
expect_pixels(apply(tint), { {2, 2, {0, 0, 0}}, {62, 45, {0, 0, 255}} }, "tinted blue", 1)

-- One to four numbers: float, vec2, vec3, vec4.
local params = sf.PostFX()
t.expect_eq(params:LoadFromMemory([[
texture framebuffer
float a
vec2 b
vec3 c
vec4 d
effect
{
    _out = vec4(a, b.y, c.z, d.w);
}
]]), true, "parameters load")
params:SetParameter("a", 1)
params:SetParameter("b", 0, 0.5)
params:SetParameter("c", 0, 0, 0.25)
params:SetParameter("d", 0, 0, 0, 1)
expect_pixels(apply(params), { {10, 10, {255, 128, 64}} }, "parameters", 1)

-- A second texture: an image, sampled at _in (0, 0) at the bottom left, as
-- in 1.x, so the image's first row shows at the bottom.
local overlay = sf.Image(2, 2, sf.Color(0, 255, 0))
local clear = sf.Color(0, 0, 0)
clear.a = 0
overlay:SetPixel(0, 1, clear)
overlay:SetPixel(1, 1, clear)
overlay:SetSmooth(false)
local mixer = sf.PostFX()
t.expect_eq(mixer:LoadFromMemory([[
texture framebuffer
texture overlay
effect
{
    vec4 o = overlay(_in);
    _out = mix(framebuffer(_in), o, o.a);
}
]]), true, "two textures load")
mixer:SetTexture("overlay", overlay)
overlay = nil
t.full_collect()
expect_pixels(apply(mixer), {
  {5, 42, {0, 255, 0}}, {60, 42, {0, 255, 0}}, {5, 5, {255, 0, 0}}, {60, 5, {0, 0, 255}},
}, "overlay (its image dropped by the script)")
-- nil: the picture so far.
mixer:SetTexture("overlay", nil)
expect_pixels(apply(mixer), { {5, 42, {255, 0, 0}}, {60, 42, {0, 0, 255}} }, "overlay set to nil")
-- A read-only view of an image is taken too.
local white = sf.Image(1, 1, sf.Color(255, 255, 255))
white:SetSmooth(false) -- smoothed, its edges would fade to the transparent border
mixer:SetTexture("overlay", sf.Sprite(white):GetImage())
expect_pixels(apply(mixer), { {5, 5, {255, 255, 255}} }, "an image view")
mixer:SetTexture("nothing", nil) -- not declared: a line on standard error, nothing else

-- Effects that fail: false, and the effect loaded before stays.
local files = os.getenv("KIV_FIXTURES") or "."
for _, c in ipairs {
  {"an undeclared name", "texture framebuffer\neffect\n{\n    _out = nothing(_in);\n}\n"},
  {"a declaration without a name", "texture\neffect\n{\n    _out = vec4(1.0);\n}\n"},
  {"a texture declared twice", "texture a\ntexture a\neffect\n{\n    _out = vec4(1.0);\n}\n"},
  {"no effect", "texture framebuffer\nvec3 color\n"},
  {"empty", ""},
} do
  t.expect_eq(invert:LoadFromMemory(c[2]), false, c[1])
end
t.expect_eq(invert:LoadFromFile(files .. "/no_such.sfx"), false, "a missing file")
t.expect_eq(invert:LoadFromFile("/"), false, "a folder")
expect_pixels(apply(invert), { {2, 2, {0, 255, 255}} }, "the inversion stays after failed loads")
-- From a file, with a line end of \r\n.
local path = os.tmpname()
local f = assert(io.open(path, "wb"))
f:write("texture framebuffer\r\neffect\r\n{\r\n    _out = vec4(framebuffer(_in).gbr, 1.0);\r\n}\r\n")
f:close()
local rotate = sf.PostFX()
t.expect_eq(rotate:LoadFromFile(path), true, "LoadFromFile")
os.remove(path)
expect_pixels(apply(rotate), { {2, 2, {0, 0, 255}}, {62, 45, {0, 255, 0}} }, "channels rotated")

-- An effect without a program draws nothing.
expect_pixels(apply(sf.PostFX()), { {2, 2, {255, 0, 0}} }, "an empty effect")

for _, c in ipairs {
  {"LoadFromMemory without an effect", function() return invert:LoadFromMemory() end},
  {"LoadFromFile with a number", function() return invert:LoadFromFile(5) end},
  {"SetParameter without a value", function() invert:SetParameter("a") end},
  {"SetParameter with five values", function() invert:SetParameter("a", 1, 2, 3, 4, 5) end},
  {"SetParameter with a numeric string", function() invert:SetParameter("a", "1") end},
  {"SetTexture with a number", function() invert:SetTexture("framebuffer", 5) end},
  {"SetTexture without an image", function() invert:SetTexture("framebuffer") end},
  {"CanUsePostFX with the method form", function() return sf.PostFX:CanUsePostFX() end},
} do
  t.expect_error(c[2], NO_MATCH, c[1])
end
window:Close()
