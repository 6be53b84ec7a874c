-- Example program for the host: text, shapes and a sprite, driven by the
-- keyboard and the mouse. Arrow keys move the sprite, a click drops a ball,
-- Space changes the text style with a blip, Escape or closing the window
-- ends it.
-- KIV_FRAMES=N makes it stop by itself after N frames.

-- A misspelt member of an sf object or of sf is an error naming the member
-- and the nearest names, not a silent nil.
require "kiv.strict"
-- An error the script does not catch is shown in the window until Escape.
require "kiv.errorscreen"

local WIDTH, HEIGHT = 640, 480
local max_frames = tonumber(os.getenv("KIV_FRAMES") or "")

-- Colours are made opaque; transparency is set afterwards.
local function rgba(r, g, b, a)
  local c = sf.Color(r, g, b)
  c.a = a
  return c
end

local window = sf.RenderWindow(sf.VideoMode(WIDTH, HEIGHT), "kiv demo")
window:SetFramerateLimit(60)
local input = window:GetInput()

-- An image made pixel by pixel: a ring over a diagonal gradient.
local SIZE = 64
local image = sf.Image(SIZE, SIZE, rgba(0, 0, 0, 0))
for y = 0, SIZE - 1 do
  for x = 0, SIZE - 1 do
    local dx, dy = x - SIZE / 2 + 0.5, y - SIZE / 2 + 0.5
    local d = math.sqrt(dx * dx + dy * dy)
    if d < SIZE / 2 then
      local ring = d > SIZE / 2 - 8
      image:SetPixel(x, y, ring and sf.Color(255, 220, 80) or sf.Color(x * 4, 90, 255 - y * 4))
    end
  end
end
local sprite = sf.Sprite(image)
sprite:SetCenter(SIZE / 2, SIZE / 2)
sprite:SetPosition(WIDTH / 2, HEIGHT / 2 + 40)

local font = sf.Font.GetDefaultFont()
local title = sf.String(sf.Unicode.Text("kiv: Lua drives the window"), font, 32)
title:SetStyle(sf.String.Bold)
title:SetPosition(20, 16)
title:SetColor(sf.Color(255, 230, 120))

local help = sf.String(sf.Unicode.Text(
  "Arrows: move the ring    Click: drop a ball\nSpace: change style (and blip)    Escape: quit"), font, 16)
help:SetPosition(20, 60)

local status = sf.String(sf.Unicode.Text(""), font, 18)
status:SetPosition(20, HEIGHT - 34)
status:SetColor(sf.Color(160, 220, 255))

local greeting = sf.String(sf.Unicode.Text("héllo, wörld — ünïcode"), font, 24)
local greeting_rect = greeting:GetRect()
greeting:SetCenter(greeting_rect:GetWidth() / 2, greeting_rect:GetHeight() / 2)
greeting:SetPosition(WIDTH - 170, 140)

local styles = {
  sf.String.Regular, sf.String.Bold, sf.String.Italic, sf.String.Underlined,
  sf.String.Bold + sf.String.Italic + sf.String.Underlined,
}
local style_index = 1

local panel = sf.Shape.Rectangle(sf.Vector2f(10, 100), sf.Vector2f(WIDTH - 10, HEIGHT - 44),
  sf.Color(30, 34, 52), 2, sf.Color(90, 100, 140))
local cursor = sf.Shape.Circle(sf.Vector2f(0, 0), 8, rgba(255, 255, 255, 120), 2, sf.Color(255, 255, 255))
local diagonal = sf.Shape.Line(sf.Vector2f(30, HEIGHT - 60), sf.Vector2f(WIDTH - 30, 120), 3,
  rgba(120, 255, 160, 160), 0, sf.Color(0, 0, 0))

-- A short blip made from samples: a falling tone that fades out. One
-- buffer, a new sound each time; the host lends each a voice while it plays.
local RATE = 22050
local blip = sf.SoundBuffer()
do
  local bytes, count, phase = {}, math.floor(0.12 * RATE), 0
  for i = 0, count - 1 do
    local t = i / count
    phase = phase + 2 * math.pi * (880 - 440 * t) / RATE
    local v = math.floor(9000 * (1 - t) * math.sin(phase))
    if v < 0 then v = v + 65536 end
    bytes[#bytes + 1] = string.char(v % 256, math.floor(v / 256))
  end
  blip:LoadFromSamples(table.concat(bytes), count, 1, RATE)
end
local sounds = {}
local function play_blip(pitch)
  local sound = sf.Sound(blip, false, pitch, 60)
  sound:Play()
  table.insert(sounds, sound)
  if #sounds > 8 then table.remove(sounds, 1) end
end

local balls = {}
local function drop_ball(x, y)
  local ball = sf.Shape.Circle(sf.Vector2f(0, 0), 12, sf.Color(255, 110 + #balls * 10 % 140, 90), 1,
    sf.Color(0, 0, 0))
  ball:SetPosition(x, y)
  table.insert(balls, { shape = ball, vy = 0 })
  if #balls > 12 then table.remove(balls, 1) end
end

local last_key = "none"
local event = sf.Event()
local frame = 0
local speed = 200

while window:IsOpened() do
  while window:GetEvent(event) do
    if event.Type == sf.Event.Closed then
      window:Close()
    elseif event.Type == sf.Event.KeyPressed then
      local code = event.Key.Code
      -- Letters and digits are their own character codes.
      last_key = code < 128 and string.format("%q", string.char(code)) or tostring(code)
      if code == sf.Key.Escape then
        window:Close()
      elseif code == sf.Key.Space then
        style_index = style_index % #styles + 1
        greeting:SetStyle(styles[style_index])
        play_blip(1 + (style_index - 1) / 4)
      end
    elseif event.Type == sf.Event.MouseButtonPressed then
      drop_ball(event.MouseButton.X, event.MouseButton.Y)
    end
  end
  if not window:IsOpened() then break end

  local dt = window:GetFrameTime()
  if input:IsKeyDown(sf.Key.Left) then sprite:Move(-speed * dt, 0) end
  if input:IsKeyDown(sf.Key.Right) then sprite:Move(speed * dt, 0) end
  if input:IsKeyDown(sf.Key.Up) then sprite:Move(0, -speed * dt) end
  if input:IsKeyDown(sf.Key.Down) then sprite:Move(0, speed * dt) end
  sprite:Rotate(90 * dt)

  local mx, my = input:GetMouseX(), input:GetMouseY()
  cursor:SetPosition(mx, my)

  for _, ball in ipairs(balls) do
    ball.vy = ball.vy + 900 * dt
    ball.shape:Move(0, ball.vy * dt)
    local pos = ball.shape:GetPosition()
    if pos.y > HEIGHT - 56 then
      ball.shape:SetY(HEIGHT - 56)
      ball.vy = -ball.vy * 0.7
    end
  end

  greeting:SetRotation(10 * math.sin(frame / 30))
  status:SetText(sf.Unicode.Text(string.format("frame %d   mouse %d, %d   last key %s",
    frame, mx, my, last_key)))

  window:Clear(sf.Color(16, 18, 28))
  window:Draw(panel)
  window:Draw(diagonal)
  window:Draw(sprite)
  for _, ball in ipairs(balls) do window:Draw(ball.shape) end
  window:Draw(title)
  window:Draw(help)
  window:Draw(greeting)
  window:Draw(status)
  window:Draw(cursor)
  window:Display()

  frame = frame + 1
  if max_frames and frame >= max_frames then window:Close() end
end
print(string.format("kiv demo: closed after %d frames", frame))
