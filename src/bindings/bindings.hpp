#pragma once

struct lua_State;

namespace kiv {

// Empty classes that carry the constant holders sf.Key, sf.Joy, sf.Mouse,
// sf.Blend and sf.Style.
struct luabind_dummy_key {};
struct luabind_dummy_joy {};
struct luabind_dummy_mouse {};
struct luabind_dummy_blend {};
struct luabind_dummy_style {};

// Registration routines: each makes one module registration into `sf`.

// sf.Vector2f, sf.Color, sf.FloatRect, sf.IntRect.
void register_value_types(lua_State* L);

// The constant holders sf.Style, sf.Blend, sf.Mouse, sf.Joy, sf.Key.
void register_constants(lua_State* L);

// sf.Event with its records and event types.
void register_event(lua_State* L);

// sf.Input.
void register_input(lua_State* L);

// sf.View.
void register_view(lua_State* L);

// sf.RenderTarget.
void register_render_target(lua_State* L);

// sf.WindowSettings, sf.VideoMode, sf.Window, sf.RenderWindow (derived from
// sf.Window and sf.RenderTarget, registered before it).
void register_window(lua_State* L);

// sf.Drawable, the base of every drawable class.
void register_drawable(lua_State* L);

// sf.Image.
void register_image(lua_State* L);

// sf.Sprite, derived from sf.Drawable (registered before it).
void register_sprite(lua_State* L);

// sf.Font, sf.Unicode.Text, sf.String (derived from sf.Drawable).
void register_text(lua_State* L);

// sf.Shape with its builders Circle, Line, Rectangle.
void register_shape(lua_State* L);

// sf.PostFX, derived from sf.Drawable.
void register_post_fx(lua_State* L);

// sf.Vector3f, sf.Clock, sf.Sleep, sf.Randomizer.
void register_system(lua_State* L);

// sf.SoundBuffer, sf.Sound, sf.Music, sf.Listener.
void register_audio(lua_State* L);

// Runs every registration routine, in the order the module needs.
void register_all(lua_State* L);

} // namespace kiv
