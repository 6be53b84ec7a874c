/*
 * Registers the plain value types: sf.Vector2f with arithmetic metamethods, sf.Color with its four
 * channels, and sf.FloatRect and sf.IntRect from one shared template. Other bindings take and
 * return these types, which is why register_value_types comes first in register_all.
 */
#include "bindings.hpp"

#include "gfx/rect.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <luabind/detail/convert_to_lua.hpp>
#include <luabind/luabind.hpp>

namespace kiv {

// Operators of sf.Vector2f. Each pushes its one result (straight onto the
// stack: a luabind::object would take and drop a registry reference); self
// is non-const so that a read-only view cannot be the left operand.
void vector_add(lua_State* L, sf::Vector2<float>& self, sf::Vector2<float> other)
{
    // Example: Vector2f(1, 2) + Vector2f(3, 4) builds a new vector (4, 6) and converts it to a Lua
    // value; neither operand changes.
    luabind::detail::convert_to_lua(L, self + other);
}

void vector_sub(lua_State* L, sf::Vector2<float>& self, sf::Vector2<float> other)
{
    // Componentwise, left minus right: (5, 5) - (1, 2) gives (4, 3).
    luabind::detail::convert_to_lua(L, self - other);
}

void vector_mul(lua_State* L, sf::Vector2<float>& self, float factor)
{
    // Self is the left operand, so this is vector times number: v * 2 with v = (1, 2) gives (2,
    // 4).
    luabind::detail::convert_to_lua(L, self * factor);
}

void vector_div(lua_State* L, sf::Vector2<float>& self, float divisor)
{
    // Each component is divided by the same divisor: (4, 6) / 2 gives (2, 3).
    luabind::detail::convert_to_lua(L, self / divisor);
}

void vector_eq(lua_State* L, sf::Vector2<float>& self, sf::Vector2<float> other)
{
    // Both components are compared as floats with no tolerance.
    luabind::detail::convert_to_lua(L, self == other);
}

namespace {

// sf.FloatRect and sf.IntRect: one registration for both coordinate types.
template <typename T>
luabind::class_<gfx::Rect<T>> rect_class(const char* name)
{
    using namespace luabind;
    using Rect = gfx::Rect<T>;
    // Each instantiation is its own Lua class. Field names are lower case while the methods keep
    // their capitals.
    return class_<Rect>(name)
        .def(constructor<>())
        .def(constructor<T, T, T, T>())
        .def_readwrite("bottom", &Rect::Bottom)
        .def_readwrite("left", &Rect::Left)
        .def_readwrite("right", &Rect::Right)
        .def_readwrite("top", &Rect::Top)
        .def("GetWidth", &Rect::GetWidth)
        .def("GetHeight", &Rect::GetHeight)
        .def("Offset", &Rect::Offset)
        .def("Contains", &Rect::Contains)
        .def("Intersects", &Rect::Intersects);
}

} // namespace

void register_value_types(lua_State* L)
{
    using namespace luabind;
    using Vector = sf::Vector2<float>;

    // Color's three-argument constructor sets r, g and b, and alpha takes sf::Color's default
    // argument.
    module(L, "sf")
    [
        class_<Vector>("Vector2f")
            .def(constructor<>())
            .def(constructor<float, float>())
            .def_readwrite("x", &Vector::x)
            .def_readwrite("y", &Vector::y)
            .def("Invert", static_cast<Vector (*)(const Vector&)>(&sf::operator-))
            .def("__add", &vector_add)
            .def("__sub", &vector_sub)
            .def("__mul", &vector_mul)
            .def("__div", &vector_div)
            .def("__eq", &vector_eq),

        class_<sf::Color>("Color")
            .def(constructor<>())
            .def(constructor<unsigned char, unsigned char, unsigned char>())
            .def_readwrite("r", &sf::Color::r)
            .def_readwrite("g", &sf::Color::g)
            .def_readwrite("b", &sf::Color::b)
            .def_readwrite("a", &sf::Color::a),

        rect_class<float>("FloatRect"),
        rect_class<int>("IntRect")
    ];
}

} // namespace kiv
