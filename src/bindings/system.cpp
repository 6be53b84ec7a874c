#include "bindings.hpp"

#include "gfx/clock.hpp"
#include "gfx/randomizer.hpp"

#include <SFML/System/Vector3.hpp>
#include <luabind/luabind.hpp>

namespace kiv {

// Operators of sf.Vector3f, as those of sf.Vector2f: each pushes its one
// result, and self is non-const so that a read-only view cannot be the left
// operand.
void vector3_add(lua_State* L, sf::Vector3<float>& self, sf::Vector3<float> other)
{
    luabind::object(L, self + other).push(L);
}

void vector3_sub(lua_State* L, sf::Vector3<float>& self, sf::Vector3<float> other)
{
    luabind::object(L, self - other).push(L);
}

void vector3_mul(lua_State* L, sf::Vector3<float>& self, float factor)
{
    luabind::object(L, self * factor).push(L);
}

void vector3_div(lua_State* L, sf::Vector3<float>& self, float divisor)
{
    luabind::object(L, self / divisor).push(L);
}

void vector3_eq(lua_State* L, sf::Vector3<float>& self, sf::Vector3<float> other)
{
    luabind::object(L, self == other).push(L);
}

void register_system(lua_State* L)
{
    using namespace luabind;
    using Vector = sf::Vector3<float>;
    using gfx::Clock;
    using gfx::Randomizer;

    module(L, "sf")
    [
        class_<Vector>("Vector3f")
            .def(constructor<>())
            .def(constructor<float, float, float>())
            .def_readwrite("x", &Vector::x)
            .def_readwrite("y", &Vector::y)
            .def_readwrite("z", &Vector::z)
            .def("Invert", static_cast<Vector (*)(const Vector&)>(&sf::operator-))
            .def("__add", &vector3_add)
            .def("__sub", &vector3_sub)
            .def("__mul", &vector3_mul)
            .def("__div", &vector3_div)
            .def("__eq", &vector3_eq),

        class_<Clock>("Clock")
            .def(constructor<>())
            .def("GetElapsedTime", &Clock::GetElapsedTime)
            .def("Reset", &Clock::Reset),

        // One Random for 1.x's integer and float forms, which take the same
        // script numbers: whole numbers choose the integer form.
        class_<Randomizer>("Randomizer")
            .scope[
                def("SetSeed", &Randomizer::SetSeed),
                def("GetSeed", &Randomizer::GetSeed),
                def("Random", static_cast<double (*)(double, double)>(&Randomizer::Random))
            ],

        def("Sleep", &gfx::Sleep)
    ];
}

} // namespace kiv
