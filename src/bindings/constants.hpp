#pragma once

#include <luabind/luabind.hpp>

#include <cstddef>

namespace kiv {

// A named integer constant of a constant holder such as sf.Key.
struct Constant {
    const char* name;
    int value;
};

// The table as luabind enum values, for .enum_(...)[Values(table)].
template <std::size_t N>
luabind::value_vector Values(const Constant (&table)[N])
{
    luabind::value_vector values;
    for (const Constant& c : table)
        values.push_back(luabind::value(c.name, c.value));
    return values;
}

} // namespace kiv
