#include "bindings.hpp"

#include "gfx/rect.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <luabind/luabind.hpp>

namespace kiv {

// Operators of sf.Vector2f. Each pushes its one result; self is non-const so
// that a read-only view cannot be the left operand.
void vector_add(lua_State* L, sf::Vector2<float>& self, sf::Vector2<float> other)
{
    luabind::object(L, self + other).push(L);
}

void vector_sub(lua_State* L, sf::Vector2<float>& self, sf::Vector2<float> other)
{
    luabind::object(L, self - other).push(L);
}

void vector_mul(lua_State* L, sf::Vector2<float>& self, float factor)
{
    luabind::object(L, self * factor).push(L);
}

void vector_div(lua_State* L, sf::Vector2<float>& self, float divisor)
{
    luabind::object(L, self / divisor).push(L);
}

void vector_eq(lua_State* L, sf::Vector2<float>& self, sf::Vector2<float> other)
{
    luabind::object(L, self == other).push(L);
}

void register_value_types(lua_State* L)
{
    using namespace luabind;
    using Vector = sf::Vector2<float>;
    using FloatRect = gfx::Rect<float>;
    using IntRect = gfx::Rect<int>;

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

        class_<FloatRect>("FloatRect")
            .def(constructor<>())
            .def(constructor<float, float, float, float>())
            .def_readwrite("bottom", &FloatRect::Bottom)
            .def_readwrite("left", &FloatRect::Left)
            .def_readwrite("right", &FloatRect::Right)
            .def_readwrite("top", &FloatRect::Top)
            .def("GetWidth", &FloatRect::GetWidth)
            .def("GetHeight", &FloatRect::GetHeight)
            .def("Offset", &FloatRect::Offset)
            .def("Contains", &FloatRect::Contains)
            .def("Intersects", &FloatRect::Intersects),

        class_<IntRect>("IntRect")
            .def(constructor<>())
            .def(constructor<int, int, int, int>())
            .def_readwrite("bottom", &IntRect::Bottom)
            .def_readwrite("left", &IntRect::Left)
            .def_readwrite("right", &IntRect::Right)
            .def_readwrite("top", &IntRect::Top)
            .def("GetWidth", &IntRect::GetWidth)
            .def("GetHeight", &IntRect::GetHeight)
            .def("Offset", &IntRect::Offset)
            .def("Contains", &IntRect::Contains)
            .def("Intersects", &IntRect::Intersects)
    ];
}

} // namespace kiv
