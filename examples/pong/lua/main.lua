-- Pong, written as programs for the 1.x library were: two paddles (Up and
-- Down move the left one, the computer plays the right one), a ball served
-- at a random angle, a score in a font loaded from a file, a sound at each
-- hit, and the field's border drawn as an outline. Escape or closing the
-- window ends it; so does a player reaching 5 points.
-- Files: ../data/font.ttf and ../data/ball.wav (when missing, the fonts
-- package's Liberation Sans and a tone made here stand in).
-- KIV_FRAMES=N makes it stop by itself after N frames. On leaving it prints
-- one line: where the left paddle is and the score.

local WIDTH, HEIGHT = 640, 480
local BORDER = 8
local PADDLE_SPEED = 400 -- pixels a second
local BALL_SPEED = 300
local max_frames = tonumber(os.getenv("KIV_FRAMES") or "")

local window = sf.RenderWindow(sf.VideoMode(WIDTH, HEIGHT), "kiv pong")
window:SetFramerateLimit(60)
local input = window:GetInput()

-- The font: the game's own file, or one the system has.
local font = sf.Font()
if not font:LoadFromFile("../data/font.ttf", 40) and
   not font:LoadFromFile("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 40) then
  font = sf.Font.GetDefaultFont()
end

-- The hit sound: the game's own file, or a short tone.
local buffer = sf.SoundBuffer()
if not buffer:LoadFromFile("../data/ball.wav") then
  local rate, count, bytes = 22050, 2205, {}
  for i = 0, count - 1 do
    local v = math.floor(8000 * math.sin(2 * math.pi * 660 * i / rate))
    if v < 0 then v = v + 65536 end
    bytes[#bytes + 1] = string.char(v % 256, math.floor(v / 256))
  end
  buffer:LoadFromSamples(table.concat(bytes), count, 1, rate)
end
local hit = sf.Sound(buffer)

-- Paddles and ball are sprites of images made here.
local paddle_image = sf.Image(16, 96, sf.Color(220, 220, 240))
local ball_image = sf.Image(12, 12, sf.Color(255, 200, 60))
local left = sf.Sprite(paddle_image)
local right = sf.Sprite(paddle_image)
local ball = sf.Sprite(ball_image)
local paddle_size = left:GetSize()
local ball_size = ball:GetSize()
left:SetPosition(BORDER + 10, (HEIGHT - paddle_size.y) / 2)
right:SetPosition(WIDTH - BORDER - 10 - paddle_size.x, (HEIGHT - paddle_size.y) / 2)

-- The field's border, over everything else.
local border = sf.Shape.Rectangle(sf.Vector2f(BORDER / 2, BORDER / 2),
  sf.Vector2f(WIDTH - BORDER / 2, HEIGHT - BORDER / 2), sf.Color(0, 0, 0), BORDER / 2,
  sf.Color(90, 90, 120))
border:EnableFill(false)

local score = sf.String(sf.Unicode.Text("0 : 0"), font, 40)
local points = { 0, 0 }
local function show_score()
  score:SetText(sf.Unicode.Text(points[1] .. " : " .. points[2]))
  local r = score:GetRect()
  score:SetPosition((WIDTH - (r.right - r.left)) / 2, 16)
end
show_score()

-- Serves the ball from the middle at a random angle, towards a random side.
local dx, dy
local function serve()
  ball:SetPosition((WIDTH - ball_size.x) / 2, (HEIGHT - ball_size.y) / 2)
  local angle = math.rad(sf.Randomizer.Random(-40, 40))
  local side = sf.Randomizer.Random(0, 1) == 0 and -1 or 1
  dx, dy = side * math.cos(angle) * BALL_SPEED, math.sin(angle) * BALL_SPEED
end
serve()

local function overlaps(a, b)
  local pa, sa = a:GetPosition(), a:GetSize()
  local pb, sb = b:GetPosition(), b:GetSize()
  return pa.x < pb.x + sb.x and pb.x < pa.x + sa.x and pa.y < pb.y + sb.y and pb.y < pa.y + sa.y
end

local top, bottom = BORDER, HEIGHT - BORDER
local event = sf.Event()
local frames = 0
while window:IsOpened() do
  while window:GetEvent(event) do
    if event.Type == sf.Event.Closed or
       (event.Type == sf.Event.KeyPressed and event.Key.Code == sf.Key.Escape) then
      window:Close()
    end
  end
  if not window:IsOpened() then break end
  local dt = window:GetFrameTime()

  -- The player's paddle.
  local y = left:GetPosition().y
  if input:IsKeyDown(sf.Key.Up) then y = y - PADDLE_SPEED * dt end
  if input:IsKeyDown(sf.Key.Down) then y = y + PADDLE_SPEED * dt end
  left:SetY(math.max(top, math.min(bottom - paddle_size.y, y)))

  -- The computer's paddle follows the ball, a little slower than it.
  local target = ball:GetPosition().y + ball_size.y / 2 - paddle_size.y / 2
  local ry = right:GetPosition().y
  local step = PADDLE_SPEED * 0.6 * dt
  ry = ry + math.max(-step, math.min(step, target - ry))
  right:SetY(math.max(top, math.min(bottom - paddle_size.y, ry)))

  -- The ball bounces off the walls and the paddles, and scores past them.
  ball:Move(dx * dt, dy * dt)
  local p = ball:GetPosition()
  if p.y < top then
    ball:SetY(top); dy = math.abs(dy)
  elseif p.y + ball_size.y > bottom then
    ball:SetY(bottom - ball_size.y); dy = -math.abs(dy)
  end
  if dx < 0 and overlaps(ball, left) then
    dx = math.abs(dx); hit:Play()
  elseif dx > 0 and overlaps(ball, right) then
    dx = -math.abs(dx); hit:Play()
  end
  if p.x + ball_size.x < 0 then
    points[2] = points[2] + 1; show_score(); serve()
  elseif p.x > WIDTH then
    points[1] = points[1] + 1; show_score(); serve()
  end
  if points[1] >= 5 or points[2] >= 5 then window:Close() break end

  window:Clear(sf.Color(20, 24, 40))
  window:Draw(score)
  window:Draw(left)
  window:Draw(right)
  window:Draw(ball)
  window:Draw(border)
  window:Display()
  frames = frames + 1
  if max_frames and frames >= max_frames then window:Close() end
end
print(string.format("kiv pong: left paddle at %d, score %d:%d", left:GetPosition().y,
  points[1], points[2]))
