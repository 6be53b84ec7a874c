// What our speed patches to luabind change inside it: casts to base classes
// (recent ones are kept in front of its map) and where an object's holder
// lives.
#include "lua_state.hpp"

#include <gtest/gtest.h>
#include <luabind/luabind.hpp>
// After luabind.hpp, which they need.
#include <luabind/detail/instance_holder.hpp>
#include <luabind/detail/object_rep.hpp>

#include <memory>

#include <string>

namespace {

struct Left {
    virtual ~Left() = default;
    int left = 1;
};
struct Right {
    virtual ~Right() = default;
    int right = 2;
};
struct Both : Left, Right {
    Both() { right = 20; }
};
struct Later : Right {
    Later() { right = 30; }
};

int ReadLeft(const Left& l) { return l.left; }
int ReadRight(const Right& r) { return r.right; }

bool RunLua(kiv::Lua& lua, const std::string& code)
{
    const bool ok = lua.run_string(code, "casts");
    EXPECT_TRUE(ok) << lua.last_error;
    return ok;
}

// Each call reaches the right sub-object, also after more classes were
// registered, which resets what was remembered.
TEST(LuabindCasts, EachCallReachesItsBase)
{
    kiv::Lua lua;
    ASSERT_TRUE(lua.open() && lua.open_all_libs());
    using namespace luabind;
    module(lua.state)[
        class_<Left>("Left").def(constructor<>()),
        class_<Right>("Right").def(constructor<>()),
        class_<Both, bases<Left, Right>>("Both").def(constructor<>()),
        def("ReadLeft", &ReadLeft),
        def("ReadRight", &ReadRight)
    ];
    // The second base lies at an offset: the same answers every time.
    RunLua(lua, R"(
        local b, r = Both(), Right()
        for i = 1, 3 do
          assert(ReadRight(b) == 20 and ReadLeft(b) == 1 and ReadRight(r) == 2, i)
        end)");

    module(lua.state)[class_<Later, Right>("Later").def(constructor<>())];
    RunLua(lua, R"(
        local b, l = Both(), Later()
        for i = 1, 3 do
          assert(ReadRight(b) == 20 and ReadRight(l) == 30 and ReadLeft(b) == 1, i)
        end
        assert(not pcall(ReadLeft, l), "no Left in Later"))");
}

// The holder of an object made by a constructor or returned by value, or of
// a shared handle, fits in the object's own userdata: no second allocation
// per object.
TEST(LuabindInstances, HolderLivesInTheUserdata)
{
    kiv::Lua lua;
    ASSERT_TRUE(lua.open() && lua.open_all_libs());
    using namespace luabind;
    module(lua.state)[
        class_<Left>("Left"),
        class_<Right>("Right"),
        class_<Both, bases<Left, Right>>("Both").def(constructor<>())
    ];
    ASSERT_TRUE(RunLua(lua, "made = Both()"));
    lua_getglobal(lua.state, "made");
    detail::object_rep* rep = detail::get_instance(lua.state, -1);
    ASSERT_NE(rep, nullptr);
    const auto fits = [rep](std::size_t size) {
        void* storage = rep->allocate(size);
        const char* begin = reinterpret_cast<const char*>(rep);
        const char* at = static_cast<const char*>(storage);
        const bool inside = at >= begin && at + size <= begin + sizeof(detail::object_rep);
        if (!inside)
            rep->deallocate(storage);
        return inside;
    };
    EXPECT_TRUE(fits(sizeof(detail::pointer_holder<std::unique_ptr<Both>, Both>)));
    EXPECT_TRUE(fits(sizeof(detail::pointer_holder<std::shared_ptr<Both>, Both>)));
    lua_pop(lua.state, 1);
}

} // namespace
