#pragma once

struct lua_State;

namespace kiv {

// Modules the host gives scripts through require, entered in
// package.preload; nothing runs until a script requires one.

// "kiv.strict" (strict.cpp).
void provide_strict_module(lua_State* L);

} // namespace kiv
