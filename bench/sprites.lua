-- The sprite scene run by the host: N sprites of one 32x32 image, each moved
-- and drawn every frame. Prints the frames per second over the measured time.
-- Settings from the environment: BENCH_N, BENCH_SECONDS.
local n = tonumber(os.getenv("BENCH_N") or "1000")
local seconds = tonumber(os.getenv("BENCH_SECONDS") or "3")
local width, height, size = 800, 600, 32

local window = sf.RenderWindow(sf.VideoMode(800, 600), "sprites (host)")
window:UseVerticalSync(false)

local image = sf.Image(32, 32, sf.Color(200, 80, 40))
for i = 0, 31 do
  image:SetPixel(i, i, sf.Color(255, 255, 255))
  image:SetPixel(31 - i, i, sf.Color(255, 255, 255))
end

local sprites, x, y, vx, vy = {}, {}, {}, {}, {}
for i = 1, n do
  local k = i - 1
  sprites[i] = sf.Sprite(image)
  x[i] = (k * 37) % 768
  y[i] = (k * 53) % 568
  vx[i] = k % 7 - 3 + 0.5
  vy[i] = k % 5 - 2 + 0.5
end

local black = sf.Color(0, 0, 0)
local measured, frames, warmup = 0, 0, 5
while measured < seconds or frames < 5 do
  window:Clear(black)
  for i = 1, n do
    local px, py = x[i] + vx[i], y[i] + vy[i]
    x[i], y[i] = px, py
    if px < 0 or px > width - size then vx[i] = -vx[i] end
    if py < 0 or py > height - size then vy[i] = -vy[i] end
    local s = sprites[i]
    s:SetPosition(px, py)
    window:Draw(s)
  end
  window:Display()
  if warmup > 0 then
    warmup = warmup - 1
  else
    measured = measured + window:GetFrameTime()
    frames = frames + 1
  end
end
window:Close()
print(string.format("fps %.2f", frames / measured))
