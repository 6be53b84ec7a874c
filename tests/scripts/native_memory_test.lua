-- The collector steps in proportion to the native memory objects take, so a
-- script that keeps much Lua data and drops an image each frame frees the
-- dropped images in step instead of when its Lua heap has doubled.
local t = require("helper")

local keep = {}
for i = 1, 200000 do keep[i] = { i } end

-- alive[image] stays only while the image does.
local function drop_images(count)
  local alive = setmetatable({}, { __mode = "k" })
  for _ = 1, count do
    alive[sf.Image(256, 256, sf.Color(1, 2, 3))] = true  -- 256 KiB of pixels
  end
  local n = 0
  for _ in pairs(alive) do n = n + 1 end
  return n
end

local cases = {
  { "images dropped at once", function() end },
  -- After a finalizer raised an error, Lua 5.1 leaves its threshold at
  -- twice the heap; the native steps set it anew.
  { "after a finalizer raised an error", function()
      local p = newproxy(true)
      getmetatable(p).__gc = function() error("finalizer error") end
      p = nil
      t.expect_true(not pcall(collectgarbage), "the finalizer's error reaches the collecting call")
    end },
}
for _, case in ipairs(cases) do
  collectgarbage()
  case[2]()
  local alive = drop_images(1000)
  -- Without the steps all 1000 (250 MiB of pixels) were still there.
  t.expect_true(alive < 150, case[1] .. ": " .. alive .. " of 1000 dropped images alive")
end

-- Images decoded from files pace it the same way: 60 of 2048x2048 (16 MiB
-- of pixels each, from a 4 KB file), loaded from the file and from memory.
do
  local path = os.getenv("KIV_FIXTURES") .. "/images/flat_2048.png"
  local f = assert(io.open(path, "rb"))
  local bytes = f:read("*a")
  f:close()
  for _, load in ipairs({
    { "LoadFromFile", function(image) return image:LoadFromFile(path) end },
    { "LoadFromMemory", function(image) return image:LoadFromMemory(bytes, #bytes) end },
  }) do
    collectgarbage()
    local alive = setmetatable({}, { __mode = "k" })
    for _ = 1, 60 do
      local image = sf.Image()
      t.expect_true(load[2](image), load[1])
      alive[image] = true
    end
    local n = 0
    for _ in pairs(alive) do n = n + 1 end
    -- Without the steps all 60 (960 MiB) were still there.
    t.expect_true(n < 30, load[1] .. ": " .. n .. " of 60 dropped images alive")
  end
end

-- Fonts hold their file's bytes: dropped ones are freed in step too (3,000
-- dropped fonts of 741 KB took 2.4 GB).
do
  collectgarbage()
  local fonts = require "fonts"
  local data = fonts.read(fonts.find("LiberationSerif-Regular.ttf"))
  local alive = setmetatable({}, { __mode = "k" })
  for _ = 1, 1000 do
    local font = sf.Font()
    font:LoadFromMemory(data, #data, 30)
    alive[font] = true
  end
  local n = 0
  for _ in pairs(alive) do n = n + 1 end
  t.expect_true(n < 300, "fonts: " .. n .. " of 1000 dropped fonts alive")
end

-- Small images, a step's worth every 16, in a long loop: LuaJIT compiles it
-- into traces around the constructor, and compiled code calls no hook.
do
  collectgarbage()
  local alive = setmetatable({}, { __mode = "k" })
  local image = sf.Image(64, 64, sf.Color(1, 2, 3))
  for _ = 1, 8000 do alive[sf.Image(image)] = true end  -- 16 KiB of pixels each
  local n = 0
  for _ in pairs(alive) do n = n + 1 end
  t.expect_true(n < 2000, "small images: " .. n .. " of 8000 dropped images alive")
end

-- Images made inside finalizers: the pacer takes note there too, and the
-- step waits until the finalizers are done (on LuaJIT its attempt to drop
-- compiled code there raised an error through the image being made: 17,999
-- of 20,000 failed with "Unknown C++ exception").
do
  collectgarbage()
  local made, failed, last = 0, 0, nil
  local function finalizer()
    local ok, err = pcall(sf.Image, 64, 64, sf.Color(1, 2, 3))
    if ok then made = made + 1 else failed = failed + 1; last = err end
  end
  for _ = 1, 4000 do getmetatable(newproxy(true)).__gc = finalizer end
  collectgarbage()
  collectgarbage()
  t.expect_eq(failed, 0, "images made in finalizers that failed (" .. tostring(last) .. ")")
  t.expect_eq(made, 4000, "images made in finalizers")
end

-- A script's own hook is given back after each step (its count starts
-- again), and runs. LuaJIT calls count hooks in interpreted code only: its
-- compiler is off for this part.
local luajit = type(jit) == "table"
if luajit then jit.off() end
local counted = 0
local function count_hook() counted = counted + 1 end
debug.sethook(count_hook, "", 1000)
t.expect_true(drop_images(200) < 150, "with a script hook")
for _ = 1, 10000 do end
local hook, mask, count = debug.gethook()
debug.sethook()
t.expect_true(counted > 0 and hook == count_hook and mask == "" and count == 1000,
  "the script's hook stays")
if luajit then jit.on() end
t.expect_true(keep[200000][1] == 200000)
