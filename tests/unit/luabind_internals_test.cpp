// What our speed patches to luabind change inside it: casts to base classes
// (recent ones are kept in front of its map) and where an object's value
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
// registered, which resets what was remembered (by luabind's cache and by
// each object).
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
        kept = Both()
        local b, r = kept, Right()
        for i = 1, 3 do
          assert(ReadRight(b) == 20 and ReadLeft(b) == 1 and ReadRight(r) == 2, i)
        end
        assert(ReadRight(kept) == 20))");

    module(lua.state)[class_<Later, Right>("Later").def(constructor<>())];
    RunLua(lua, R"(
        local b, l = Both(), Later()
        for i = 1, 3 do
          assert(ReadRight(b) == 20 and ReadRight(l) == 30 and ReadLeft(b) == 1, i)
        end
        -- An object made before, whose last cast was remembered then.
        assert(ReadRight(kept) == 20 and ReadLeft(kept) == 1 and ReadRight(kept) == 20)
        assert(not pcall(ReadLeft, l), "no Left in Later"))");
}

struct Plain {
    float x = 1, y = 2;
};
Plain MakePlain() { return Plain{}; }
Both MakeBoth() { return Both(); }

// Where an object's native value lives and whether it has a finalizer: one
// made by a constructor or returned by value is kept inside its userdata,
// and one that needs no destruction has no __gc (Lua frees it without a
// call); the others keep theirs.
TEST(LuabindInstances, ValuesLiveInTheirUserdata)
{
    kiv::Lua lua;
    ASSERT_TRUE(lua.open() && lua.open_all_libs());
    using namespace luabind;
    module(lua.state)[
        class_<Left>("Left"),
        class_<Right>("Right"),
        class_<Both, bases<Left, Right>>("Both").def(constructor<>()),
        class_<Plain>("Plain").def(constructor<>()).def_readwrite("x", &Plain::x),
        def("MakePlain", &MakePlain),
        def("MakeBoth", &MakeBoth)
    ];
    struct Case {
        const char* code;
        bool finalizer;
        std::size_t most_bytes;
    };
    // A small value, with Lua's own 40-byte header, takes at most 120 bytes:
    // a small block for malloc.
    const Case cases[] = {
        {"return Both()", true, 104}, {"return MakeBoth()", true, 104},
        {"return Plain()", false, 80}, {"return MakePlain()", false, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        lua_State* L = lua.state;
        ASSERT_EQ(luaL_loadstring(L, c.code), 0);
        ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0) << lua_tostring(L, -1);
        detail::object_rep* rep = detail::get_instance(L, -1);
        ASSERT_NE(rep, nullptr);
        const char* begin = static_cast<const char*>(lua_touserdata(L, -1));
        const char* end = begin + lua_objlen(L, -1);
        const auto* at = static_cast<const char*>(
            rep->get_instance(rep->crep()->classes().get(rep->crep()->type())).first);
        EXPECT_TRUE(at >= begin + sizeof(detail::object_rep) && at < end);
        EXPECT_LE(lua_objlen(L, -1), c.most_bytes);
        lua_getmetatable(L, -1);
        lua_getfield(L, -1, "__gc");
        EXPECT_EQ(!lua_isnil(L, -1), c.finalizer);
        lua_pop(L, 3);
    }
    RunLua(lua, "local p = Plain(); p.x = 5; assert(p.x == 5 and MakePlain().x == 1)");
}

// A member of class type is read as a view anchored to its owner. Whatever
// goes first, and whether the owner holds values of its own (its views'
// anchor is then found by its address), the owner's native object is
// destroyed exactly once, after the last of them.
struct Spot {
    float x = 1;
};
struct Owner {
    static int destroyed;
    ~Owner() { ++destroyed; }
    Spot spot;
};
int Owner::destroyed = 0;

TEST(LuabindInstances, AnOwnerIsDestroyedOnceWhicheverOfItAndItsViewsGoesFirst)
{
    kiv::Lua lua;
    ASSERT_TRUE(lua.open() && lua.open_all_libs());
    using namespace luabind;
    module(lua.state)[
        class_<Spot>("Spot").def_readwrite("x", &Spot::x),
        class_<Owner>("Owner").def(constructor<>()).def_readonly("spot", &Owner::spot)
    ];
    const char* const cases[] = {
        // owner without values of its own
        "local o = Owner(); local v = o.spot; v = nil; collect(); o = nil",
        "local o = Owner(); local v = o.spot; o = nil; collect(); assert(v.x == 1); v = nil",
        "local o = Owner(); local v = o.spot; o, v = nil, nil",
        // owner with values of its own, before or after the view was taken
        "local o = Owner(); o.mine = 1; local v = o.spot; v = nil; collect(); o = nil",
        "local o = Owner(); local v = o.spot; o.mine = 1; v = nil; collect(); o = nil",
        "local o = Owner(); o.mine = 1; local v = o.spot; o = nil; collect(); assert(v.x == 1); v = nil",
        "local o = Owner(); o.mine = 1; local v, w = o.spot, o.spot; v = nil; collect(); o = nil; collect(); w = nil",
        // the view's own values
        "local o = Owner(); local v = o.spot; v.mine = 1; v = nil; collect(); o = nil",
        // a view taken while the owner is finalized outlives it
        "Owner.__finalize = function(self) kept = self.spot end; local o = Owner(); o = nil; collect(); "
        "Owner.__finalize = nil; assert(kept.x == 1); kept = nil",
        "Owner.__finalize = function(self) kept = self.spot end; local o = Owner(); o.mine = 1; o = nil; "
        "collect(); Owner.__finalize = nil; assert(kept.x == 1); kept = nil",
    };
    RunLua(lua, "function collect() collectgarbage(); collectgarbage() end");
    for (const char* code : cases) {
        SCOPED_TRACE(code);
        Owner::destroyed = 0;
        if (!RunLua(lua, std::string(code) + "; collect()"))
            continue;
        EXPECT_EQ(Owner::destroyed, 1);
    }
}

// An error raised by a __finalize stays inside it: the script goes on, the
// native object is still destroyed, and the error is reported on standard
// error (Lua 5.1 raised it at whatever allocation ran the collector).
TEST(LuabindInstances, AFinalizerErrorStaysInsideIt)
{
    kiv::Lua lua;
    ASSERT_TRUE(lua.open() && lua.open_all_libs());
    using namespace luabind;
    module(lua.state)[class_<Owner>("Owner").def(constructor<>())];
    const char* const cases[] = {
        "Owner.__finalize = function() error('boom') end; local o = Owner()",
        "Owner.__finalize = function() error('boom') end; local o = Owner(); o.mine = 1",
        "Owner.__finalize = function() error({}) end; local o = Owner()",
    };
    for (const char* code : cases) {
        SCOPED_TRACE(code);
        Owner::destroyed = 0;
        testing::internal::CaptureStderr();
        const bool ok = RunLua(lua, std::string(code) + "; o = nil; collectgarbage(); collectgarbage(); ran = true");
        const std::string err = testing::internal::GetCapturedStderr();
        if (!ok)
            continue;
        EXPECT_EQ(Owner::destroyed, 1);
        EXPECT_NE(err.find("error in __finalize (ignored): "), std::string::npos) << err;
    }
}

} // namespace
