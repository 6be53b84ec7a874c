---@meta
-- Annotations of the `sf` module of the kiv host, for the Lua language server
-- (and editors built on it). docs/api.md describes every entry; a test keeps
-- both in step with what the host registers. Not loaded by the host.

---@class sf
sf = {}

---A table inside `sf` that holds only the class `sf.Unicode.Text`.
---@class sf.Unicode
sf.Unicode = {}

---A point, a size or an offset: two numbers `x` and `y`.
---@class sf.Vector2f
---@field x number the first component
---@field y number the second component
---@operator add(sf.Vector2f): sf.Vector2f
---@operator sub(sf.Vector2f): sf.Vector2f
---@operator mul(number): sf.Vector2f
---@operator div(number): sf.Vector2f
---@overload fun(): sf.Vector2f
---@overload fun(x: number, y: number): sf.Vector2f
sf.Vector2f = {}

---(-x, -y); also works on a read-only view
---@return sf.Vector2f
function sf.Vector2f:Invert() end

---a + b, component-wise
---@param other sf.Vector2f
---@return sf.Vector2f
function sf.Vector2f:__add(other) end

---a - b, component-wise
---@param other sf.Vector2f
---@return sf.Vector2f
function sf.Vector2f:__sub(other) end

---a * 2 (not 2 * a)
---@param factor number
---@return sf.Vector2f
function sf.Vector2f:__mul(factor) end

---a / 2; dividing by 0 gives infinities, no error
---@param divisor number
---@return sf.Vector2f
function sf.Vector2f:__div(divisor) end

---a == b when both components are equal
---@param other sf.Vector2f
---@return boolean
function sf.Vector2f:__eq(other) end

---A colour: red, green, blue and alpha, each 0 to 255. Components wrap to their low 8 bits: `c.r = 300` stores 44, `c.g = -1` stores 255.
---@class sf.Color
---@field r number red
---@field g number green
---@field b number blue
---@field a number alpha: 0 transparent, 255 opaque
---@overload fun(): sf.Color
---@overload fun(r: integer, g: integer, b: integer): sf.Color
sf.Color = {}

---A rectangle given by its edges `left`, `top`, `right`, `bottom` (numbers; y grows downwards). `sf.IntRect` is the same with whole numbers.
---@class sf.FloatRect
---@field bottom number the bottom edge
---@field left number the left edge
---@field right number the right edge
---@field top number the top edge
---@overload fun(): sf.FloatRect
---@overload fun(left: number, top: number, right: number, bottom: number): sf.FloatRect
sf.FloatRect = {}

---right - left (may be negative)
---@return number
function sf.FloatRect:GetWidth() end

---bottom - top (may be negative)
---@return number
function sf.FloatRect:GetHeight() end

---moves all four edges
---@param dx number
---@param dy number
function sf.FloatRect:Offset(dx, dy) end

---true when the point lies inside or on an edge
---@param x number
---@param y number
---@return boolean
function sf.FloatRect:Contains(x, y) end

---true when the two overlap by more than an edge; a given overlap rectangle receives the common part, or (0, 0, 0, 0)
---@param other sf.FloatRect
---@param overlap sf.FloatRect|nil
---@return boolean
function sf.FloatRect:Intersects(other, overlap) end

---A rectangle of whole numbers, for pixels: an image's sub-rectangle, a copy's source. Same members as `sf.FloatRect`.
---@class sf.IntRect
---@field bottom number the bottom edge
---@field left number the left edge
---@field right number the right edge
---@field top number the top edge
---@overload fun(): sf.IntRect
---@overload fun(left: integer, top: integer, right: integer, bottom: integer): sf.IntRect
sf.IntRect = {}

---right - left
---@return number
function sf.IntRect:GetWidth() end

---bottom - top
---@return number
function sf.IntRect:GetHeight() end

---moves all four edges
---@param dx integer
---@param dy integer
function sf.IntRect:Offset(dx, dy) end

---true when the point lies inside or on an edge
---@param x integer
---@param y integer
---@return boolean
function sf.IntRect:Contains(x, y) end

---as for sf.FloatRect
---@param other sf.IntRect
---@param overlap sf.IntRect|nil
---@return boolean
function sf.IntRect:Intersects(other, overlap) end

---The window a program opens and draws into. It has every member of both bases.
---@class sf.RenderWindow : sf.Window, sf.RenderTarget
---@overload fun(): sf.RenderWindow
---@overload fun(mode: sf.VideoMode, title: string): sf.RenderWindow
---@overload fun(mode: sf.VideoMode, title: string, style: integer): sf.RenderWindow
---@overload fun(mode: sf.VideoMode, title: string, style: integer, settings: sf.WindowSettings): sf.RenderWindow
sf.RenderWindow = {}

---what has been drawn since the last Display, as an image (empty when the window is closed)
---@return sf.Image
function sf.RenderWindow:Capture() end

---the point in the view's coordinates (nil: the current view)
---@param x integer
---@param y integer
---@param view sf.View|nil
---@return sf.Vector2f
function sf.RenderWindow:ConvertCoords(x, y, view) end

---Not constructed by scripts: its members are reached through `sf.RenderWindow`.
---@class sf.Window
sf.Window = {}

---closes the window; IsOpened is false afterwards
function sf.Window:Close() end

---shows what was drawn; waits first when a frame limit is set
function sf.Window:Display() end

---whether a held key sends repeated KeyPressed events (on at first)
---@param enabled boolean
function sf.Window:EnableKeyRepeat(enabled) end

---fills event with the next pending event and returns true, or returns false when none is left
---@param event sf.Event
---@return boolean
function sf.Window:GetEvent(event) end

---seconds between the last two Display calls
---@return number
function sf.Window:GetFrameTime() end

---the height in pixels
---@return number
function sf.Window:GetHeight() end

---the depth, stencil and antialiasing obtained
---@return sf.WindowSettings
function sf.Window:GetSettings() end

---the width in pixels
---@return number
function sf.Window:GetWidth() end

---whether the window is open
---@return boolean
function sf.Window:IsOpened() end

---makes the window's drawing context current; true when open
---@param active boolean
---@return boolean
function sf.Window:SetActive(active) end

---moves the mouse pointer within the window
---@param x integer
---@param y integer
function sf.Window:SetCursorPosition(x, y) end

---Display waits so that at most limit frames a second are shown
---@param limit integer
function sf.Window:SetFramerateLimit(limit) end

---no pixels can be passed from a script, so this does nothing
---@param width number
---@param height number
---@param pixels nil
function sf.Window:SetIcon(width, height, pixels) end

---the smallest axis change that sends a JoyMoved event
---@param threshold number
function sf.Window:SetJoystickThreshold(threshold) end

---moves the window on the screen
---@param left integer
---@param top integer
function sf.Window:SetPosition(left, top) end

---resizes the window (limited to what the display accepts)
---@param width integer
---@param height integer
function sf.Window:SetSize(width, height) end

---shows or hides the window
---@param visible boolean
function sf.Window:Show(visible) end

---shows or hides the mouse pointer over the window
---@param visible boolean
function sf.Window:ShowMouseCursor(visible) end

---waits for the screen's refresh in Display
---@param enabled boolean
function sf.Window:UseVerticalSync(enabled) end

---the window's keyboard and mouse state, always current
---@return sf.Input
function sf.Window:GetInput() end

---makes the window anew in place (opening a window made with `sf.RenderWindow()`), style `sf.Style.Resize + sf.Style.Close`; drawing goes through the default view, which now covers the new size. Objects, views and images the script holds stay valid, as do the input state and the events not yet taken
---@param mode sf.VideoMode
---@param title string
---@overload fun(self: sf.Window, mode: sf.VideoMode, title: string, style: integer)
---@overload fun(self: sf.Window, mode: sf.VideoMode, title: string, style: integer, settings: sf.WindowSettings)
function sf.Window:Create(mode, title) end

---Not constructed by scripts: its members are reached through `sf.RenderWindow`.
---@class sf.RenderTarget
sf.RenderTarget = {}

---fills the window with a colour (always pass one)
---@param color sf.Color
function sf.RenderTarget:Clear(color) end

---draws the object with its position, rotation, scale, tint and blend mode
---@param object sf.Sprite
function sf.RenderTarget:Draw(object) end

---the height in pixels
---@return number
function sf.RenderTarget:GetHeight() end

---draws through this view from now on; later changes to view take effect
---@param view sf.View
function sf.RenderTarget:SetView(view) end

---the current view
---@return sf.View
function sf.RenderTarget:GetView() end

---the view covering (0, 0, width, height); changing it changes what later drawing uses
---@return sf.View
function sf.RenderTarget:GetDefaultView() end

---saves and restores OpenGL state around each draw, for programs that mix in their own GL calls
---@param preserve boolean
function sf.RenderTarget:PreserveOpenGLStates(preserve) end

---A window size and colour depth.
---@class sf.VideoMode
---@field Width number the width in pixels
---@field Height number the height in pixels
---@field BitsPerPixel number the colour depth
---@overload fun(): sf.VideoMode
---@overload fun(width: integer, height: integer): sf.VideoMode
---@overload fun(width: integer, height: integer, bits: integer): sf.VideoMode
sf.VideoMode = {}

---whether the mode can be used for a fullscreen window
---@return boolean
function sf.VideoMode:IsValid() end

---the screen's current mode, e.g. to open a fullscreen window at it
---@return sf.VideoMode
function sf.VideoMode.GetDesktopMode() end

---one of the fullscreen modes, best first (most bits per pixel, then widest, then tallest); the empty mode past the last
---@param index integer
---@return sf.VideoMode
function sf.VideoMode.GetMode(index) end

---how many fullscreen modes `GetMode` lists
---@return number
function sf.VideoMode.GetModesCount() end

---How the window's drawing context is made.
---@class sf.WindowSettings
---@field DepthBits number bits of the depth buffer
---@field StencilBits number bits of the stencil buffer
---@field AntialiasingLevel number multisampling level
---@overload fun(): sf.WindowSettings
---@overload fun(depth: integer): sf.WindowSettings
---@overload fun(depth: integer, stencil: integer): sf.WindowSettings
---@overload fun(depth: integer, stencil: integer, antialiasing: integer): sf.WindowSettings
sf.WindowSettings = {}

---A 2D camera: the rectangle of the world that fills the window, given by its centre and half-size.
---@class sf.View
---@overload fun(): sf.View
---@overload fun(rect: sf.FloatRect): sf.View
---@overload fun(center: sf.Vector2f, halfSize: sf.Vector2f): sf.View
sf.View = {}

---moves the centre
---@param center sf.Vector2f
---@overload fun(self: sf.View, x: number, y: number)
function sf.View:SetCenter(center) end

---sets the half width and half height
---@param halfSize sf.Vector2f
---@overload fun(self: sf.View, halfWidth: number, halfHeight: number)
function sf.View:SetHalfSize(halfSize) end

---adds to the centre
---@param offset sf.Vector2f
---@overload fun(self: sf.View, dx: number, dy: number)
function sf.View:Move(offset) end

---makes the view cover rect
---@param rect sf.FloatRect
function sf.View:SetFromRect(rect) end

---the centre, reading through later changes
---@return sf.Vector2f
function sf.View:GetCenter() end

---the half-size, reading through later changes
---@return sf.Vector2f
function sf.View:GetHalfSize() end

---the covered rectangle, reading through later changes
---@return sf.FloatRect
function sf.View:GetRect() end

---divides the half-size by factor: above 1 zooms in; 0 is ignored
---@param factor number
function sf.View:Zoom(factor) end

---Not constructed: `window:GetInput()` gives the window's one input state. It follows the events the window has handed out with `GetEvent`.
---@class sf.Input
sf.Input = {}

---whether the key is held
---@param key integer
---@return boolean
function sf.Input:IsKeyDown(key) end

---the pointer's x in window pixels
---@return number
function sf.Input:GetMouseX() end

---the pointer's y in window pixels
---@return number
function sf.Input:GetMouseY() end

---whether the button is held
---@param button integer
---@return boolean
function sf.Input:IsMouseButtonDown(button) end

---whether the joystick's button is held; false without a joystick
---@param joystick integer
---@param button integer
---@return boolean
function sf.Input:IsJoystickButtonDown(joystick, button) end

---the axis's position, -100 to 100; for `AxisPOV` an angle in degrees, -1 when centred. Without a joystick: 0, and -1 for `AxisPOV`
---@param joystick integer
---@param axis integer
---@return number
function sf.Input:GetJoystickAxis(joystick, axis) end

---One event record: make one before the main loop and let `window:GetEvent(event)` fill it. Compare `event.Type` with the constants below, then read the record that goes with the type. The records are anchored views into the event: a record read before the next `GetEvent` shows the next event afterwards. Every property is read-only.
---@class sf.Event
---@field Type number the kind of event: one of the constants below (read-only)
---@field Text sf.Event.TextEvent for TextEntered (read-only)
---@field Size sf.Event.SizeEvent for Resized (read-only)
---@field MouseWheel sf.Event.MouseWheelEvent for MouseWheelMoved (read-only)
---@field MouseMove sf.Event.MouseMoveEvent for MouseMoved (read-only)
---@field MouseButton sf.Event.MouseButtonEvent for MouseButtonPressed and MouseButtonReleased (read-only)
---@field JoyMove sf.Event.JoyMoveEvent for JoyMoved (read-only)
---@field JoyButton sf.Event.JoyButtonEvent for JoyButtonPressed and JoyButtonReleased (read-only)
---@field Key sf.Event.KeyEvent for KeyPressed and KeyReleased (read-only)
---@overload fun(): sf.Event
sf.Event = {}

sf.Event.Closed = 0
sf.Event.Resized = 1
sf.Event.LostFocus = 2
sf.Event.GainedFocus = 3
sf.Event.TextEntered = 4
sf.Event.KeyPressed = 5
sf.Event.KeyReleased = 6
sf.Event.MouseWheelMoved = 7
sf.Event.MouseButtonPressed = 8
sf.Event.MouseButtonReleased = 9
sf.Event.MouseMoved = 10
sf.Event.MouseEntered = 11
sf.Event.MouseLeft = 12
sf.Event.JoyButtonPressed = 13
sf.Event.JoyButtonReleased = 14
sf.Event.JoyMoved = 15

---A record of an `sf.Event`: an anchored, read-only view into the event.
---@class sf.Event.KeyEvent
---@field Alt boolean an Alt key was held (read-only)
---@field Code number the key: an sf.Key constant (read-only)
---@field Control boolean a Control key was held (read-only)
---@field Shift boolean a Shift key was held (read-only)
sf.Event.KeyEvent = {}

---A record of an `sf.Event`: an anchored, read-only view into the event.
---@class sf.Event.TextEvent
---@field Unicode number the character typed, as a Unicode code point (read-only)
sf.Event.TextEvent = {}

---A record of an `sf.Event`: an anchored, read-only view into the event.
---@class sf.Event.SizeEvent
---@field Height number the new height in pixels (read-only)
---@field Width number the new width in pixels (read-only)
sf.Event.SizeEvent = {}

---A record of an `sf.Event`: an anchored, read-only view into the event.
---@class sf.Event.MouseWheelEvent
---@field Delta number +1 a notch up, -1 a notch down (read-only)
sf.Event.MouseWheelEvent = {}

---A record of an `sf.Event`: an anchored, read-only view into the event.
---@class sf.Event.MouseMoveEvent
---@field X number the pointer's x in window pixels (read-only)
---@field Y number the pointer's y in window pixels (read-only)
sf.Event.MouseMoveEvent = {}

---A record of an `sf.Event`: an anchored, read-only view into the event.
---@class sf.Event.MouseButtonEvent
---@field Button number the button: an sf.Mouse constant (read-only)
---@field X number the pointer's x in window pixels (read-only)
---@field Y number the pointer's y in window pixels (read-only)
sf.Event.MouseButtonEvent = {}

---A record of an `sf.Event`: an anchored, read-only view into the event.
---@class sf.Event.JoyMoveEvent
---@field Axis number the axis: an sf.Joy axis constant (read-only)
---@field Position number -100 to 100; for AxisPOV an angle in degrees, -1 when centred (read-only)
---@field JoystickId number the joystick, 0 to sf.Joy.Count - 1 (read-only)
sf.Event.JoyMoveEvent = {}

---A record of an `sf.Event`: an anchored, read-only view into the event.
---@class sf.Event.JoyButtonEvent
---@field Button number the button, 0 to sf.Joy.ButtonCount - 1 (read-only)
---@field JoystickId number the joystick, 0 to sf.Joy.Count - 1 (read-only)
sf.Event.JoyButtonEvent = {}

---Not constructed: the common members of `sf.Sprite`, `sf.String` and `sf.Shape`. The transform applies the centre first, then scale, rotation (positive angles turn counter-clockwise on screen) and position.
---@class sf.Drawable
sf.Drawable = {}

---places the object
---@param x number
---@param y number
---@overload fun(self: sf.Drawable, position: sf.Vector2f)
function sf.Drawable:SetPosition(x, y) end

---sets the x of the position
---@param x number
function sf.Drawable:SetX(x) end

---sets the y of the position
---@param y number
function sf.Drawable:SetY(y) end

---sets the scale factors; a factor of 0 or below is ignored
---@param x number
---@param y number
---@overload fun(self: sf.Drawable, scale: sf.Vector2f)
function sf.Drawable:SetScale(x, y) end

---the point, in the object's own coordinates, that sits at the position and that it turns about
---@param x number
---@param y number
---@overload fun(self: sf.Drawable, center: sf.Vector2f)
function sf.Drawable:SetCenter(x, y) end

---sets the x scale (ignored when 0 or below)
---@param factor number
function sf.Drawable:SetScaleX(factor) end

---sets the y scale (ignored when 0 or below)
---@param factor number
function sf.Drawable:SetScaleY(factor) end

---sets the rotation, kept in [0, 360)
---@param angle number
function sf.Drawable:SetRotation(angle) end

---the tint: multiplies every colour of the object (white leaves it as it is)
---@param color sf.Color
function sf.Drawable:SetColor(color) end

---how the object is mixed with what is behind it
---@param mode integer
function sf.Drawable:SetBlendMode(mode) end

---the position, reading through later moves
---@return sf.Vector2f
function sf.Drawable:GetPosition() end

---the scale, reading through later changes
---@return sf.Vector2f
function sf.Drawable:GetScale() end

---the centre, reading through later changes
---@return sf.Vector2f
function sf.Drawable:GetCenter() end

---the rotation in degrees
---@return number
function sf.Drawable:GetRotation() end

---the tint set with SetColor (for a shape, not its fill colour)
---@return sf.Color
function sf.Drawable:GetColor() end

---the blend mode
---@return number
function sf.Drawable:GetBlendMode() end

---adds to the position
---@param dx number
---@param dy number
---@overload fun(self: sf.Drawable, offset: sf.Vector2f)
function sf.Drawable:Move(dx, dy) end

---multiplies the scale
---@param x number
---@param y number
---@overload fun(self: sf.Drawable, factor: sf.Vector2f)
function sf.Drawable:Scale(x, y) end

---adds to the rotation
---@param angle number
function sf.Drawable:Rotate(angle) end

---a window point in the object's own coordinates
---@param point sf.Vector2f
---@return sf.Vector2f
function sf.Drawable:TransformToLocal(point) end

---a point of the object in window coordinates
---@param point sf.Vector2f
---@return sf.Vector2f
function sf.Drawable:TransformToGlobal(point) end

---A grid of pixels that sprites show. New images are empty (0 x 0) and smoothed.
---@class sf.Image
---@overload fun(): sf.Image
---@overload fun(other: sf.Image): sf.Image
---@overload fun(width: integer, height: integer): sf.Image
---@overload fun(width: integer, height: integer, color: sf.Color): sf.Image
---@overload fun(width: integer, height: integer, pixels: nil): sf.Image
sf.Image = {}

---loads a PNG, JPEG, BMP, TGA, GIF, PSD, HDR or PIC file; false (and an empty image) on failure
---@param path string
---@return boolean
function sf.Image:LoadFromFile(path) end

---the same from bytes in a string, e.g. img:LoadFromMemory(s, #s)
---@param data string
---@param size number
---@return boolean
function sf.Image:LoadFromMemory(data, size) end

---makes a white image of that size
---@param width number
---@param height number
---@param pixels nil
---@return boolean
function sf.Image:LoadFromPixels(width, height, pixels) end

---makes an image filled with color; false when a size is 0 or too large
---@param width number
---@param height number
---@param color sf.Color
---@return boolean
function sf.Image:Create(width, height, color) end

---gives every pixel of exactly that colour the alpha (e.g. 0 for a transparent key colour)
---@param color sf.Color
---@param alpha integer
function sf.Image:CreateMaskFrom(color, alpha) end

---copies pixels of source to (x, y), blending with the source alpha when applyAlpha is true
---@param source sf.Image
---@param x number
---@param y number
---@param rect sf.IntRect
---@param applyAlpha boolean
function sf.Image:Copy(source, x, y, rect, applyAlpha) end

---copies what the window shows into the image
---@param window sf.RenderWindow
---@param rect sf.IntRect
---@return boolean
function sf.Image:CopyScreen(window, rect) end

---sets one pixel (outside the image: ignored)
---@param x number
---@param y number
---@param color sf.Color
function sf.Image:SetPixel(x, y, color) end

---one pixel, reading through later changes (outside: opaque black)
---@param x number
---@param y number
---@return sf.Color
function sf.Image:GetPixel(x, y) end

---raw pixel memory cannot be handed to a script: nil for an empty image, an error otherwise
---@return nil
function sf.Image:GetPixelsPtr() end

---makes the image's texture current, for a program's own OpenGL drawing
function sf.Image:Bind() end

---smooth (true) or blocky (false) scaling
---@param smooth boolean
function sf.Image:SetSmooth(smooth) end

---the width in pixels
---@return number
function sf.Image:GetWidth() end

---the height in pixels
---@return number
function sf.Image:GetHeight() end

---whether scaling is smooth
---@return boolean
function sf.Image:IsSmooth() end

---the rectangle in texture coordinates (0 to 1)
---@param rect sf.IntRect
---@return sf.FloatRect
function sf.Image:GetTexCoords(rect) end

---writes a PNG, BMP, TGA or JPEG file, chosen by the extension (png, bmp, tga, jpg or jpeg, any case); false, with a line on standard error, when the image is empty, for another extension, or when the file cannot be written. BMP and JPEG keep no alpha
---@param path string
---@return boolean
function sf.Image:SaveToFile(path) end

---the texture side made for an image side of that size: the size itself (textures need not be powers of two)
---@param size integer
---@return number
function sf.Image.GetValidTextureSize(size) end

---Shows an image, or a rectangle of it. A sprite keeps showing its image even when the script drops the image; changes made to the image show on every sprite that uses it.
---@class sf.Sprite : sf.Drawable
---@overload fun(): sf.Sprite
---@overload fun(image: sf.Image): sf.Sprite
---@overload fun(image: sf.Image, position: sf.Vector2f): sf.Sprite
---@overload fun(image: sf.Image, position: sf.Vector2f, scale: sf.Vector2f): sf.Sprite
---@overload fun(image: sf.Image, position: sf.Vector2f, scale: sf.Vector2f, rotation: number): sf.Sprite
---@overload fun(image: sf.Image, position: sf.Vector2f, scale: sf.Vector2f, rotation: number, color: sf.Color): sf.Sprite
sf.Sprite = {}

---shows another image; the first image set also sets the sub-rectangle to the whole image
---@param image sf.Image
function sf.Sprite:SetImage(image) end

---shows only this rectangle of the image
---@param rect sf.IntRect
function sf.Sprite:SetSubRect(rect) end

---scales the sprite to that size in pixels
---@param width number
---@param height number
---@overload fun(self: sf.Sprite, size: sf.Vector2f)
function sf.Sprite:Resize(width, height) end

---mirrors the image left to right
---@param flipped boolean
function sf.Sprite:FlipX(flipped) end

---mirrors the image top to bottom
---@param flipped boolean
function sf.Sprite:FlipY(flipped) end

---the image shown, reading through later changes
---@return sf.Image|nil
function sf.Sprite:GetImage() end

---the rectangle shown
---@return sf.IntRect
function sf.Sprite:GetSubRect() end

---the size on screen: the rectangle's width and height times the scale
---@return sf.Vector2f
function sf.Sprite:GetSize() end

---the image's colour there as shown (flips applied) times the sprite's colour; the sprite's colour when it has no image
---@param x number
---@param y number
---@return sf.Color
function sf.Sprite:GetPixel(x, y) end

---A convex polygon, filled and outlined: made point by point from an empty shape, or by the three static functions, and editable either way. Its position starts at (0, 0) whatever the points: rotating or scaling turns it about the window's origin, so build it around (0, 0) and place it with `SetPosition`. `GetColor`/`SetColor` are its tint, not its fill. Points are numbered from 0; an index that is not below `GetNbPoints()` raises an error.
---@class sf.Shape : sf.Drawable
---@overload fun(): sf.Shape
sf.Shape = {}

---adds a point after the last one
---@param x number
---@param y number
---@param color sf.Color
---@param outlineColor sf.Color
---@overload fun(self: sf.Shape, position: sf.Vector2f, color: sf.Color, outlineColor: sf.Color)
function sf.Shape:AddPoint(x, y, color, outlineColor) end

---the number of points
---@return number
function sf.Shape:GetNbPoints() end

---whether the inside is drawn (on at first); false leaves an outline-only shape
---@param enable boolean
function sf.Shape:EnableFill(enable) end

---whether the outline is drawn (on at first)
---@param enable boolean
function sf.Shape:EnableOutline(enable) end

---moves a point
---@param index number
---@param position sf.Vector2f
---@overload fun(self: sf.Shape, index: number, x: number, y: number)
function sf.Shape:SetPointPosition(index, position) end

---the fill colour at a point (blended between points)
---@param index number
---@param color sf.Color
function sf.Shape:SetPointColor(index, color) end

---the outline colour at a point
---@param index number
---@param color sf.Color
function sf.Shape:SetPointOutlineColor(index, color) end

---the outline's width, outside the fill (0 for none)
---@param width number
function sf.Shape:SetOutlineWidth(width) end

---a point's position, reading through later changes
---@param index number
---@return sf.Vector2f
function sf.Shape:GetPointPosition(index) end

---a point's fill colour, reading through later changes
---@param index number
---@return sf.Color
function sf.Shape:GetPointColor(index) end

---a point's outline colour, reading through later changes
---@param index number
---@return sf.Color
function sf.Shape:GetPointOutlineColor(index) end

---the outline's width
---@return number
function sf.Shape:GetOutlineWidth() end

---a circle of 40 points
---@param center sf.Vector2f
---@param radius number
---@param color sf.Color
---@param outline number
---@param outlineColor sf.Color
---@return sf.Shape
function sf.Shape.Circle(center, radius, color, outline, outlineColor) end

---a thick line from p1 to p2
---@param p1 sf.Vector2f
---@param p2 sf.Vector2f
---@param thickness number
---@param color sf.Color
---@param outline number
---@param outlineColor sf.Color
---@return sf.Shape
function sf.Shape.Line(p1, p2, thickness, color, outline, outlineColor) end

---a rectangle
---@param p1 sf.Vector2f
---@param p2 sf.Vector2f
---@param color sf.Color
---@param outline number
---@param outlineColor sf.Color
---@return sf.Shape
function sf.Shape.Rectangle(p1, p2, color, outline, outlineColor) end

---A post-effect: a small program in 1.x's effect language that the graphics driver runs on every pixel of the target. Drawn with `window:Draw(fx)`, it works on everything drawn so far in the window and covers the whole window: position, scale, rotation, colour and view do not apply to it; the blend mode does. Declarations (`texture NAME`, `vec3 NAME`, ...), then `effect` and the body: `NAME(coords)` samples a texture, `_in` is the pixel's place (0 to 1, y up), `_out` the colour written; the texture `framebuffer` is the picture so far.
---@class sf.PostFX : sf.Drawable
---@overload fun(): sf.PostFX
sf.PostFX = {}

---loads an effect file; false, with one line on standard error naming the effect's line, when the file cannot be read, the effect is not in the language or does not compile (the effect loaded before stays)
---@param path string
---@return boolean
function sf.PostFX:LoadFromFile(path) end

---the same from a string
---@param effect string
---@return boolean
function sf.PostFX:LoadFromMemory(effect) end

---sets a `float`, `vec2`, `vec3` or `vec4` parameter
---@param name string
---@param x number
---@overload fun(self: sf.PostFX, name: string, x: number, y: number)
---@overload fun(self: sf.PostFX, name: string, x: number, y: number, z: number)
---@overload fun(self: sf.PostFX, name: string, x: number, y: number, z: number, w: number)
function sf.PostFX:SetParameter(name, x) end

---what the texture shows; the effect keeps the image (and its later changes) even when the script drops it
---@param name string
---@param image sf.Image|nil
function sf.PostFX:SetTexture(name, image) end

---whether the graphics driver runs effects
---@return boolean
function sf.PostFX.CanUsePostFX() end

---Drawable text. Its text is an `sf.Unicode.Text`, not a Lua string: `sf.String(sf.Unicode.Text("Score: 10"))`. Lua strings are read as UTF-8.
---@class sf.String : sf.Drawable
---@overload fun(): sf.String
---@overload fun(text: sf.Unicode.Text): sf.String
---@overload fun(text: sf.Unicode.Text, font: sf.Font): sf.String
---@overload fun(text: sf.Unicode.Text, font: sf.Font, size: number): sf.String
sf.String = {}

---where that character starts, in the string's own coordinates
---@param index number
---@return sf.Vector2f
function sf.String:GetCharacterPos(index) end

---the font
---@return sf.Font
function sf.String:GetFont() end

---the character size
---@return number
function sf.String:GetSize() end

---the style: a sum of the constants below
---@return number
function sf.String:GetStyle() end

---the text; s:GetText():str() gives a Lua string
---@return sf.Unicode.Text
function sf.String:GetText() end

---changes the font
---@param font sf.Font
function sf.String:SetFont(font) end

---changes the character size
---@param size number
function sf.String:SetSize(size) end

---e.g. sf.String.Bold + sf.String.Underlined
---@param style number
function sf.String:SetStyle(style) end

---changes the text (a Lua string fails)
---@param text sf.Unicode.Text
function sf.String:SetText(text) end

---the text's bounds in window coordinates (position, centre and scale applied; rotation not)
---@return sf.FloatRect
function sf.String:GetRect() end

sf.String.Regular = 0
sf.String.Bold = 1
sf.String.Italic = 2
sf.String.Underlined = 4

---Text for `sf.String`, made from a Lua string. The table `sf.Unicode` holds only this class.
---@class sf.Unicode.Text
---@overload fun(s: string): sf.Unicode.Text
sf.Unicode.Text = {}

---the text as a UTF-8 Lua string
---@return string
function sf.Unicode.Text:str() end

---A font face: the built-in default or one loaded from a file. Every character the font has is drawn; a charset argument is not used.
---@class sf.Font
---@overload fun(): sf.Font
sf.Font = {}

---loads a font file measured at 30 pixels, or at size pixels (1 to 65535); false (and the font as it was) on failure; charset is not used
---@param path string
---@return boolean
---@overload fun(self: sf.Font, path: string, size: integer): boolean
---@overload fun(self: sf.Font, path: string, size: integer, charset: sf.Unicode.Text): boolean
function sf.Font:LoadFromFile(path) end

---the same from bytes in a string (copied), e.g. f:LoadFromMemory(s, #s)
---@param data string
---@param size integer
---@return boolean
---@overload fun(self: sf.Font, data: string, size: integer, charsize: integer): boolean
---@overload fun(self: sf.Font, data: string, size: integer, charsize: integer, charset: sf.Unicode.Text): boolean
function sf.Font:LoadFromMemory(data, size) end

---the character size the font is measured at (0 when empty)
---@return number
function sf.Font:GetCharacterSize() end

---the built-in font, which lives as long as the program
---@return sf.Font
function sf.Font.GetDefaultFont() end

---Key codes, for `input:IsKeyDown` and `event.Key.Code`. Letters and digits are their ASCII codes.
---@class sf.Key
sf.Key = {}

sf.Key.A = 97
sf.Key.B = 98
sf.Key.C = 99
sf.Key.D = 100
sf.Key.E = 101
sf.Key.F = 102
sf.Key.G = 103
sf.Key.H = 104
sf.Key.I = 105
sf.Key.J = 106
sf.Key.K = 107
sf.Key.L = 108
sf.Key.M = 109
sf.Key.N = 110
sf.Key.O = 111
sf.Key.P = 112
sf.Key.Q = 113
sf.Key.R = 114
sf.Key.S = 115
sf.Key.T = 116
sf.Key.U = 117
sf.Key.V = 118
sf.Key.W = 119
sf.Key.X = 120
sf.Key.Y = 121
sf.Key.Z = 122
sf.Key.Num0 = 48
sf.Key.Num1 = 49
sf.Key.Num2 = 50
sf.Key.Num3 = 51
sf.Key.Num4 = 52
sf.Key.Num5 = 53
sf.Key.Num6 = 54
sf.Key.Num7 = 55
sf.Key.Num8 = 56
sf.Key.Num9 = 57
sf.Key.Escape = 256
sf.Key.LControl = 257
sf.Key.LShift = 258
sf.Key.LAlt = 259
sf.Key.LSystem = 260
sf.Key.RControl = 261
sf.Key.RShift = 262
sf.Key.RAlt = 263
sf.Key.RSystem = 264
sf.Key.Menu = 265
sf.Key.LBracket = 266
sf.Key.RBracket = 267
sf.Key.SemiColon = 268
sf.Key.Comma = 269
sf.Key.Period = 270
sf.Key.Quote = 271
sf.Key.Slash = 272
sf.Key.BackSlash = 273
sf.Key.Tilde = 274
sf.Key.Equal = 275
sf.Key.Dash = 276
sf.Key.Space = 277
sf.Key.Return = 278
sf.Key.Back = 279
sf.Key.Tab = 280
sf.Key.PageUp = 281
sf.Key.PageDown = 282
sf.Key.End = 283
sf.Key.Home = 284
sf.Key.Insert = 285
sf.Key.Delete = 286
sf.Key.Add = 287
sf.Key.Subtract = 288
sf.Key.Multiply = 289
sf.Key.Divide = 290
sf.Key.Left = 291
sf.Key.Right = 292
sf.Key.Up = 293
sf.Key.Down = 294
sf.Key.Numpad0 = 295
sf.Key.Numpad1 = 296
sf.Key.Numpad2 = 297
sf.Key.Numpad3 = 298
sf.Key.Numpad4 = 299
sf.Key.Numpad5 = 300
sf.Key.Numpad6 = 301
sf.Key.Numpad7 = 302
sf.Key.Numpad8 = 303
sf.Key.Numpad9 = 304
sf.Key.F1 = 305
sf.Key.F2 = 306
sf.Key.F3 = 307
sf.Key.F4 = 308
sf.Key.F5 = 309
sf.Key.F6 = 310
sf.Key.F7 = 311
sf.Key.F8 = 312
sf.Key.F9 = 313
sf.Key.F10 = 314
sf.Key.F11 = 315
sf.Key.F12 = 316
sf.Key.F13 = 317
sf.Key.F14 = 318
sf.Key.F15 = 319
sf.Key.Pause = 320

---Mouse buttons, for `input:IsMouseButtonDown` and `event.MouseButton.Button`.
---@class sf.Mouse
sf.Mouse = {}

sf.Mouse.Left = 0
sf.Mouse.Right = 1
sf.Mouse.Middle = 2
sf.Mouse.XButton1 = 3
sf.Mouse.XButton2 = 4

---Joystick axes, for `event.JoyMove.Axis`, and the joystick limits.
---@class sf.Joy
sf.Joy = {}

sf.Joy.AxisX = 0
sf.Joy.AxisY = 1
sf.Joy.AxisZ = 2
sf.Joy.AxisR = 3
sf.Joy.AxisU = 4
sf.Joy.AxisV = 5
sf.Joy.AxisPOV = 6
sf.Joy.Count = 4
sf.Joy.ButtonCount = 32

---Blend modes, for `SetBlendMode`.
---@class sf.Blend
sf.Blend = {}

sf.Blend.Alpha = 0
sf.Blend.Add = 1
sf.Blend.Multiply = 2
sf.Blend.None = 3

---Window styles, added together for the third argument of `sf.RenderWindow`.
---@class sf.Style
sf.Style = {}

sf.Style.None = 0
sf.Style.Titlebar = 1
sf.Style.Resize = 2
sf.Style.Close = 4
sf.Style.Fullscreen = 8

---A point or direction in 3D space for sounds and the listener: three numbers `x`, `y` and `z`. The same operators as `sf.Vector2f`.
---@class sf.Vector3f
---@field x number the first component
---@field y number the second component
---@field z number the third component
---@operator add(sf.Vector3f): sf.Vector3f
---@operator sub(sf.Vector3f): sf.Vector3f
---@operator mul(number): sf.Vector3f
---@operator div(number): sf.Vector3f
---@overload fun(): sf.Vector3f
---@overload fun(x: number, y: number, z: number): sf.Vector3f
sf.Vector3f = {}

---(-x, -y, -z); also works on a read-only view
---@return sf.Vector3f
function sf.Vector3f:Invert() end

---a + b, component-wise
---@param other sf.Vector3f
---@return sf.Vector3f
function sf.Vector3f:__add(other) end

---a - b, component-wise
---@param other sf.Vector3f
---@return sf.Vector3f
function sf.Vector3f:__sub(other) end

---a * 2 (not 2 * a)
---@param factor number
---@return sf.Vector3f
function sf.Vector3f:__mul(factor) end

---a / 2; dividing by 0 gives infinities, no error
---@param divisor number
---@return sf.Vector3f
function sf.Vector3f:__div(divisor) end

---a == b when all three components are equal
---@param other sf.Vector3f
---@return boolean
function sf.Vector3f:__eq(other) end

---Wall-clock time (not CPU time like `os.clock`) since the clock was made or last reset.
---@class sf.Clock
---@overload fun(): sf.Clock
sf.Clock = {}

---seconds since construction or the last Reset
---@return number
function sf.Clock:GetElapsedTime() end

---starts counting again from 0
function sf.Clock:Reset() end

---Random numbers as 1.x made them, from the C library's `rand()`: a seed gives the same sequence as in 1.x on the same C library. The seed starts as the time the program started. Lua 5.1's `math.random` and `math.randomseed` use the same generator, so each moves the other's sequence on. Only static functions; it cannot be constructed.
---@class sf.Randomizer
sf.Randomizer = {}

---starts the sequence of that seed
---@param seed integer
function sf.Randomizer.SetSeed(seed) end

---the seed last set (at first, the start time)
---@return number
function sf.Randomizer.GetSeed() end

---two whole numbers: a whole number from first to last, both included (an empty range, or one wider than 2^31 - 1 numbers, raises an error); otherwise a number between first and last
---@param first number
---@param last number
---@return number
function sf.Randomizer.Random(first, last) end

---Sound samples in memory (16-bit, interleaved by channel), loaded from WAV, OGG or FLAC, or made by the script. Loads and reports the same without a sound device. A failed load returns false and keeps what the buffer had.
---@class sf.SoundBuffer
---@overload fun(): sf.SoundBuffer
sf.SoundBuffer = {}

---decodes a WAV, OGG or FLAC file
---@param path string
---@return boolean
function sf.SoundBuffer:LoadFromFile(path) end

---decodes a file held in a string
---@param data string
---@param size number
---@return boolean
function sf.SoundBuffer:LoadFromMemory(data, size) end

---takes samples made by the script; false on a zero or inconsistent argument
---@param samples string
---@param count number
---@param channels number
---@param rate number
---@return boolean
function sf.SoundBuffer:LoadFromSamples(samples, count, channels, rate) end

---writes WAV, OGG or FLAC by the extension; false when empty
---@param path string
---@return boolean
function sf.SoundBuffer:SaveToFile(path) end

---the samples as 16-bit little-endian bytes (a new string)
---@return string
function sf.SoundBuffer:GetSamples() end

---the number of samples, all channels together
---@return number
function sf.SoundBuffer:GetSamplesCount() end

---samples per second
---@return number
function sf.SoundBuffer:GetSampleRate() end

---1 mono, 2 stereo, ...
---@return number
function sf.SoundBuffer:GetChannelsCount() end

---seconds
---@return number
function sf.SoundBuffer:GetDuration() end

---The settings sf.Sound and sf.Music share, written once for both (not a class of the module).
---@class kiv.SoundSource
local SoundSource = {}

---plays again from the start at the end when true
---@param loop boolean
function SoundSource:SetLoop(loop) end

---speed and pitch factor (1 normal, 2 an octave up and twice as fast); 0 or less is ignored
---@param pitch number
function SoundSource:SetPitch(pitch) end

---the volume; a negative value is ignored
---@param volume number
function SoundSource:SetVolume(volume) end

---places the source in 3D space
---@param x number
---@param y number
---@param z number
---@overload fun(self: kiv.SoundSource, position: sf.Vector3f)
function SoundSource:SetPosition(x, y, z) end

---when true the position is relative to the listener
---@param relative boolean
function SoundSource:SetRelativeToListener(relative) end

---the distance under which the volume is full
---@param distance number
function SoundSource:SetMinDistance(distance) end

---how fast the volume falls with distance (0: not at all)
---@param attenuation number
function SoundSource:SetAttenuation(attenuation) end

---whether it loops
---@return boolean
function SoundSource:GetLoop() end

---the pitch
---@return number
function SoundSource:GetPitch() end

---the volume
---@return number
function SoundSource:GetVolume() end

---the position (a copy)
---@return sf.Vector3f
function SoundSource:GetPosition() end

---whether the position is relative to the listener
---@return boolean
function SoundSource:IsRelativeToListener() end

---the minimum distance
---@return number
function SoundSource:GetMinDistance() end

---the attenuation
---@return number
function SoundSource:GetAttenuation() end

---Plays a buffer. Holds one of OpenAL's sources only while playing; when all are busy (256 with OpenAL Soft), Play takes the source of the sound that started playing longest ago, which stops. A sound keeps its buffer alive; a sound that is collected stops.
---@class sf.Sound : kiv.SoundSource
---@overload fun(): sf.Sound
---@overload fun(buffer: sf.SoundBuffer): sf.Sound
---@overload fun(buffer: sf.SoundBuffer, loop: boolean): sf.Sound
---@overload fun(buffer: sf.SoundBuffer, loop: boolean, pitch: number): sf.Sound
---@overload fun(buffer: sf.SoundBuffer, loop: boolean, pitch: number, volume: number): sf.Sound
---@overload fun(buffer: sf.SoundBuffer, loop: boolean, pitch: number, volume: number, position: sf.Vector3f): sf.Sound
sf.Sound = {}

---plays from the start, or from where it was paused; nothing without a buffer or a device
function sf.Sound:Play() end

---pauses a playing sound
function sf.Sound:Pause() end

---stops; the offset goes back to 0
function sf.Sound:Stop() end

---stops the sound and plays this buffer from now on
---@param buffer sf.SoundBuffer
function sf.Sound:SetBuffer(buffer) end

---stops, and leaves the sound without a buffer (`GetBuffer` gives nil; `Play` does nothing until a buffer is set)
function sf.Sound:ResetBuffer() end

---jumps to that time; on a stopped sound, where the next Play starts
---@param seconds number
function sf.Sound:SetPlayingOffset(seconds) end

---the buffer; valid however long it is kept
---@return sf.SoundBuffer
function sf.Sound:GetBuffer() end

---Stopped, Paused or Playing
---@return number
function sf.Sound:GetStatus() end

---seconds played; 0 when stopped
---@return number
function sf.Sound:GetPlayingOffset() end

sf.Sound.Stopped = 0
sf.Sound.Paused = 1
sf.Sound.Playing = 2

---Streams a long sound from a file or from bytes it copies. Holds a source only while playing or paused, and is never stopped to free one for a sound.
---@class sf.Music : kiv.SoundSource
---@overload fun(): sf.Music
---@overload fun(bufferSize: number): sf.Music
sf.Music = {}

---checks the file; each Play from Stopped opens it anew
---@param path string
---@return boolean
function sf.Music:OpenFromFile(path) end

---keeps a copy of the bytes
---@param data string
---@param size number
---@return boolean
function sf.Music:OpenFromMemory(data, size) end

---seconds
---@return number
function sf.Music:GetDuration() end

---1 mono, 2 stereo, ...
---@return number
function sf.Music:GetChannelsCount() end

---samples per second
---@return number
function sf.Music:GetSampleRate() end

---plays from the start, or goes on after Pause
function sf.Music:Play() end

---pauses
function sf.Music:Pause() end

---stops
function sf.Music:Stop() end

---Stopped, Paused or Playing
---@return number
function sf.Music:GetStatus() end

---jumps to that time
---@param seconds number
function sf.Music:SetPlayingOffset(seconds) end

---seconds played; 0 when stopped, its duration once it has played to its end
---@return number
function sf.Music:GetPlayingOffset() end

sf.Music.Stopped = 0
sf.Music.Paused = 1
sf.Music.Playing = 2

---The one listener: where sounds are heard from. Only static functions; cannot be constructed.
---@class sf.Listener
sf.Listener = {}

---the volume of everything
---@param volume number
function sf.Listener.SetGlobalVolume(volume) end

---what was set (1.x gave 0.5 after 50)
---@return number
function sf.Listener.GetGlobalVolume() end

---places the listener
---@param x number
---@param y number
---@param z number
---@overload fun(position: sf.Vector3f)
function sf.Listener.SetPosition(x, y, z) end

---the position
---@return sf.Vector3f
function sf.Listener.GetPosition() end

---the direction the listener faces
---@param x number
---@param y number
---@param z number
---@overload fun(direction: sf.Vector3f)
function sf.Listener.SetTarget(x, y, z) end

---the direction faced, (0, 0, -1) at first
---@return sf.Vector3f
function sf.Listener.GetTarget() end

---Blocks for the given seconds; a negative or NaN duration returns at once.
---@param seconds number
function sf.Sleep(seconds) end
