#pragma once

#include <string>

struct lua_State;

namespace kiv {

// Enters "kiv.errorscreen" in package.preload; requiring it asks for the
// error screen (error_screen.cpp).
void provide_error_screen_module(lua_State* L);

// Whether a script of L required "kiv.errorscreen".
bool error_screen_requested(lua_State* L);

// Shows `text` in the open render window made last, until it is closed or
// Escape is pressed; Ctrl+C puts the text on the clipboard. False, at once,
// when no render window is open.
bool show_error_screen(const std::string& text);

} // namespace kiv
