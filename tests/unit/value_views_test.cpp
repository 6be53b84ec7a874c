// The value types seen through views (references returned by other classes):
// read-only views refuse every change, live views write through.
#include "bindings/bindings.hpp"
#include "gfx/rect.hpp"
#include "lua_state.hpp"
#include "support.hpp"

#include <SFML/System/Vector2.hpp>
#include <gtest/gtest.h>
#include <luabind/luabind.hpp>

#include <string>

namespace {

// The probe functions return references to these globals, and SetUp resets them before each test.
sf::Vector2f held_vec;
kiv::gfx::IntRect held_rect;

// The const reference reaches Lua as a read-only view, and the non-const one as a live view that
// writes to held_vec.
const sf::Vector2f& const_vec() { return held_vec; }
sf::Vector2f& live_vec() { return held_vec; }
const kiv::gfx::IntRect& const_rect() { return held_rect; }

class ValueViews : public ::testing::Test {
protected:
    // Each test gets a fresh Lua state with every library and binding loaded, plus a probe module
    // exposing the three references.
    void SetUp() override
    {
        held_vec = sf::Vector2f(1, 2);
        held_rect = kiv::gfx::IntRect(0, 0, 10, 10);
        ASSERT_TRUE(lua.open());
        ASSERT_TRUE(lua.open_all_libs());
        kiv::register_all(lua.state);
        luabind::module(lua.state, "probe")
        [
            luabind::def("const_vec", &const_vec),
            luabind::def("live_vec", &live_vec),
            luabind::def("const_rect", &const_rect)
        ];
    }

    kiv::Lua lua;
};

TEST_F(ValueViews, ReadOnlyViewRefusesChanges)
{
    // Each line must fail with luabind's overload error. Here the vector view refuses == even
    // against itself, whereas the rect, which has no __eq, is compared by address in
    // ReadOnlyViewCanBeRead.
    const char* const refused[] = {
        "return probe.const_vec() + sf.Vector2f(1, 1)",
        "return probe.const_vec() - sf.Vector2f(1, 1)",
        "return probe.const_vec() * 2",
        "return probe.const_vec() / 2",
        "return probe.const_vec() == sf.Vector2f(1, 2)",
        "return probe.const_vec() == probe.const_vec()",
        "probe.const_vec().x = 5",
        "probe.const_rect().left = 5",
        "probe.const_rect():Offset(1, 1)",
        "sf.IntRect(0, 0, 10, 10):Intersects(sf.IntRect(5, 5, 20, 20), probe.const_rect())",
    };
    for (const char* code : refused) {
        EXPECT_FALSE(lua.run_string(code, "=view")) << code;
        EXPECT_NE(lua.last_error.find("No matching overload found"), std::string::npos)
            << code << ": " << lua.last_error;
    }
    // None of the refused attempts changed the held values.
    EXPECT_EQ(held_vec, sf::Vector2f(1, 2));
    EXPECT_EQ(held_rect.Left, 0);
    EXPECT_EQ(held_rect.Top, 0);
    EXPECT_EQ(held_rect.Right, 10);
    EXPECT_EQ(held_rect.Bottom, 10);
}

TEST_F(ValueViews, ReadOnlyViewCanBeRead)
{
    // Reading works where the view is the right operand or an argument of a method that does not
    // change it; e.g. (1, 1) + (1, 2) = (2, 3).
    const char* const accepted[] = {
        "local r = sf.Vector2f(1, 1) + probe.const_vec() assert(r.x == 2 and r.y == 3)",
        "local r = sf.Vector2f(1, 1) - probe.const_vec() assert(r.x == 0 and r.y == -1)",
        "assert(sf.Vector2f(1, 2) == probe.const_vec())",
        "local r = probe.const_vec():Invert() assert(r.x == -1 and r.y == -2)",
        "assert(probe.const_rect():Contains(10, 10) and probe.const_rect():GetWidth() == 10)",
        "assert(sf.IntRect(5, 5, 20, 20):Intersects(probe.const_rect(), nil))",
        // A view reads through to the object.
        "local v = probe.const_vec() probe.live_vec().y = 9 assert(v.y == 9)",
        // This luabind build marks a read-only view in its printed form, and
        // compares two views of one object without __eq by address.
        "assert(tostring(probe.const_rect()):match('^const IntRect object: " KIV_ADDRESS "$'))",
        "assert(probe.const_rect() == probe.const_rect())",
    };
    for (const char* code : accepted)
        EXPECT_TRUE(lua.run_string(code, "=view")) << code << ": " << lua.last_error;
}

TEST_F(ValueViews, LiveViewWritesThrough)
{
    // Setting x to 5 through the live view changes held_vec, so the sum is (6, 3) and the view
    // equals (5, 2).
    ASSERT_TRUE(lua.run_string("local v = probe.live_vec() v.x = 5"
                               " local r = v + sf.Vector2f(1, 1) assert(r.x == 6 and r.y == 3)"
                               " assert(v == sf.Vector2f(5, 2))",
                               "=view"))
        << lua.last_error;
    EXPECT_EQ(held_vec, sf::Vector2f(5, 2));
}

} // namespace
