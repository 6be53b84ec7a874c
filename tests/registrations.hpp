#pragma once

struct lua_State;

namespace kiv::test {

// Pushes a table describing every class under the global `sf`:
// { classes = { ["sf.Sprite"] = { name, bases = {...}, constructors = {signatures},
//   methods = { Name = {signatures} }, properties = { Name = "read-write" | "read-only" },
//   statics = { Name = {signatures} }, constants = { Name = value } }, ... },
//   scopes = { "sf.Unicode", ... } }.
// `sf` itself and each nested scope (sf.Unicode) appear among the classes too,
// with scope = true and their free functions as statics. Members, static
// functions and constants copied from a base are left out: they are listed
// under the base. Usable as a Lua C function.
int push_registrations(lua_State* L);

} // namespace kiv::test
