-- LÖVE with the host's default window settings: 800x600, depth 24,
-- stencil 8, no antialiasing, no vertical sync; no audio.
function love.conf(t)
  t.window.title = "sprites (love)"
  t.window.width = 800
  t.window.height = 600
  t.window.vsync = 0
  t.window.depth = 24
  t.window.stencil = 8
  t.window.msaa = 0
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
  t.modules.physics = false
end
