#pragma once

#include <string>
#include <vector>

struct lua_State;

namespace kiv {

// Lines for standard error that explain the uncaught error value at index 1
// of L, in Lua terms, from inside the message handler (level 1 is the
// function that raised it): for a bound call that matched no form, the call
// as written with what it was passed, the forms that exist, and a line when
// a method was called with a dot; for a name that does not exist, the
// registered names nearest to it. Empty when there is nothing to add. Reads
// the stack and luabind's records only: calls no script function and raises
// nothing.
std::string explain_error(lua_State* L);

// The registered names nearest to `name` among `names` (at most three, all
// at the smallest edit distance, ignoring case for the distance), or none
// when nothing is near enough to be a slip.
std::vector<std::string> nearest_names(const std::string& name, const std::vector<std::string>& names);

} // namespace kiv
