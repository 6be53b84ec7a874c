-- NaN, infinities and numbers out of range through every integer parameter
-- of the module. The rule (luabind's number conversion): NaN gives 0; any
-- other number is truncated toward zero and clamped to the 64-bit range, then
-- cut to the parameter's width as numbers in range are (-1 is 255 for an
-- unsigned char). Enumerations follow the same rule, numeric strings included.
local t = require "helper"

local inf, nan = 1 / 0, 0 / 0
local specials = {
  nan, inf, -inf, 2^63, -2^63, 2^64, -2^64, 1e300, -1e300, 2^53 + 2,
  2^32 + 5, 2^31, -2^31 - 1, -1, -0.5, 0.5, 255.9, 256, 2^40 - 1,
}

-- The value an integer of the given width and signedness receives for n.
local function expected(n, bits, signed)
  local m = 2^bits
  local i
  if n ~= n then
    i = 0
  elseif n >= 2^63 then
    return signed and -1 or m - 1     -- 2^63 - 1 cut to the width
  elseif n < -2^63 then
    i = -2^63
  elseif n >= 0 then
    i = math.floor(n)
  else
    i = math.ceil(n)
  end
  local u = i % m
  if signed and u >= m / 2 then u = u - m end
  return u
end

local function show(n) return string.format("%.17g", n) end

-- Parameters whose value reads back.
for _, n in ipairs(specials) do
  local what = show(n)
  local c = sf.Color(n, n, n)
  t.expect_eq(c.r, expected(n, 8, false), what .. ": Color(r)")
  t.expect_eq(c.b, expected(n, 8, false), what .. ": Color(b)")
  for _, f in ipairs { "r", "g", "b", "a" } do
    c[f] = n
    t.expect_eq(c[f], expected(n, 8, false), what .. ": Color." .. f)
  end
  local r = sf.IntRect(n, n, n, n)
  t.expect_eq(r.left, expected(n, 32, true), what .. ": IntRect(left)")
  t.expect_eq(r.bottom, expected(n, 32, true), what .. ": IntRect(bottom)")
  for _, f in ipairs { "left", "top", "right", "bottom" } do
    r = sf.IntRect()
    r[f] = n
    t.expect_eq(r[f], expected(n, 32, true), what .. ": IntRect." .. f)
  end
  r = sf.IntRect(1, 2, 3, 4)
  r:Offset(n, 0)
  r:Offset(0, n)
  t.expect_eq(type(r:Contains(n, n)), "boolean", what .. ": Contains")
  local ws = sf.WindowSettings(n, n, n)
  t.expect_eq(ws.DepthBits, expected(n, 32, false), what .. ": WindowSettings(depth)")
  t.expect_eq(ws.AntialiasingLevel, expected(n, 32, false), what .. ": WindowSettings(aa)")
  for _, f in ipairs { "DepthBits", "StencilBits", "AntialiasingLevel" } do
    ws[f] = n
    t.expect_eq(ws[f], expected(n, 32, false), what .. ": WindowSettings." .. f)
  end
  sf.WindowSettings(n)
  sf.WindowSettings(n, n)
  t.expect_eq(type(sf.VideoMode(n, n):IsValid()), "boolean", what .. ": VideoMode")
  t.expect_eq(type(sf.VideoMode(n, n, n):IsValid()), "boolean", what .. ": VideoMode(bpp)")
end

-- Parameters whose effect is elsewhere: each call ends normally or with a
-- script error, never with undefined behaviour.
local function call(what, f, ...)
  local ok, err = pcall(f, ...)
  t.expect_true(ok or type(err) == "string", what)
end

local window = sf.RenderWindow(sf.VideoMode(40, 30), "special numbers")
local image = sf.Image(4, 4, sf.Color(1, 2, 3))
local sprite = sf.Sprite(image)
local text = sf.String(sf.Unicode.Text("abc"))
local input = window:GetInput()
for _, n in ipairs(specials) do
  local what = show(n) .. ": "
  call(what .. "Image(w, h)", function() return sf.Image(n, 1) end)
  call(what .. "Image(w, h, color)", function() return sf.Image(1, n, sf.Color()) end)
  call(what .. "Image(w, h, nil)", function() return sf.Image(n, n, nil) end)
  call(what .. "LoadFromPixels", function() return sf.Image():LoadFromPixels(n, n, nil) end)
  call(what .. "Create", function() return sf.Image():Create(n, 1, sf.Color()) end)
  call(what .. "CreateMaskFrom", function() image:CreateMaskFrom(sf.Color(1, 2, 3), n) end)
  call(what .. "Copy", function() sf.Image(4, 4):Copy(image, n, n, sf.IntRect(n, n, n, n), true) end)
  call(what .. "SetPixel", function() image:SetPixel(n, n, sf.Color()) end)
  call(what .. "GetPixel", function() return image:GetPixel(n, 0).r end)
  call(what .. "GetTexCoords", function() return image:GetTexCoords(sf.IntRect(n, 0, n, n)).left end)
  call(what .. "SetSubRect", function() sprite:SetSubRect(sf.IntRect(n, n, n, n)) end)
  call(what .. "SetStyle", function() text:SetStyle(n) end)
  call(what .. "GetCharacterPos", function() return text:GetCharacterPos(n).x end)
  call(what .. "SetBlendMode", function() sprite:SetBlendMode(n) end)
  call(what .. "SetBlendMode(string)", function() sprite:SetBlendMode(show(n)) end)
  call(what .. "IsKeyDown", function() return input:IsKeyDown(n) end)
  call(what .. "IsKeyDown(string)", function() return input:IsKeyDown(tostring(n)) end)
  call(what .. "IsMouseButtonDown", function() return input:IsMouseButtonDown(n) end)
  call(what .. "SetCursorPosition", function() window:SetCursorPosition(n, n) end)
  call(what .. "SetFramerateLimit", function() window:SetFramerateLimit(n) end)
  call(what .. "SetIcon", function() window:SetIcon(n, n, nil) end)
  call(what .. "SetPosition", function() window:SetPosition(n, n) end)
  call(what .. "SetSize", function() window:SetSize(n, n) end)
  call(what .. "ConvertCoords", function() return window:ConvertCoords(n, n, nil).x end)
  call(what .. "RenderWindow(style)", function() return sf.RenderWindow(sf.VideoMode(8, 8), "s", n) end)
  window:SetFramerateLimit(0)
  window:SetSize(40, 30)
  window:Clear(sf.Color(n, n, n))
  window:Draw(sprite)
  window:Draw(text)
  window:Display()
end
sprite:SetBlendMode(sf.Blend.Alpha)
t.expect_eq(sprite:GetBlendMode(), sf.Blend.Alpha)
window:Close()
