/*
 * Builds the sf.Style, sf.Blend, sf.Mouse, sf.Joy and sf.Key constant holders from static
 * name/value tables. Each table is a constexpr array of Constant pairs, and inside
 * register_constants Values turns it into luabind enum values, so a script reads for example
 * sf.Mouse.Left as a plain integer.
 */
#include "bindings.hpp"
#include "constants.hpp"

#include "gfx/blend.hpp"
#include "gfx/event.hpp"
#include "gfx/window_style.hpp"

#include <luabind/luabind.hpp>

namespace kiv {

namespace {

using namespace gfx;

// Style and Blend both have an entry named "None". They do not clash, because each table is
// attached to its own holder class.
constexpr Constant kStyles[] = {
    {"None", Style::None},         {"Titlebar", Style::Titlebar},
    {"Resize", Style::Resize},     {"Close", Style::Close},
    {"Fullscreen", Style::Fullscreen},
};

constexpr Constant kBlendModes[] = {
    {"Alpha", Blend::Alpha},
    {"Add", Blend::Add},
    {"Multiply", Blend::Multiply},
    {"None", Blend::None},
};

constexpr Constant kMouseButtons[] = {
    {"Left", Mouse::Left},         {"Right", Mouse::Right},
    {"Middle", Mouse::Middle},     {"XButton1", Mouse::XButton1},
    {"XButton2", Mouse::XButton2},
};

// kJoyAxes and kJoyLimits both land on sf.Joy through two enum_ calls, so sf.Joy.AxisX and
// sf.Joy.Count sit side by side on one holder.
constexpr Constant kJoyAxes[] = {
    {"AxisX", Joy::AxisX}, {"AxisY", Joy::AxisY}, {"AxisZ", Joy::AxisZ},
    {"AxisR", Joy::AxisR}, {"AxisU", Joy::AxisU}, {"AxisV", Joy::AxisV},
    {"AxisPOV", Joy::AxisPOV},
};

constexpr Constant kJoyLimits[] = {
    {"Count", Joy::Count},
    {"ButtonCount", Joy::ButtonCount},
};

// X-macro: each name in the KIV_KEYS list expands to {"Name", Key::Name}, so the script name
// always matches the enumerator, and a key added to that list shows up here with no further edit.
constexpr Constant kKeys[] = {
#define KIV_KEY_CONSTANT(name, ...) {#name, Key::name},
    KIV_KEYS(KIV_KEY_CONSTANT)
#undef KIV_KEY_CONSTANT
};

} // namespace

void register_constants(lua_State* L)
{
    using namespace luabind;

    // The holder classes have no constructor or methods; they exist only to carry the constants as
    // class members in Lua.
    module(L, "sf")[
        class_<luabind_dummy_style>("Style")
            .enum_("constants")[Values(kStyles)],
        class_<luabind_dummy_blend>("Blend")
            .enum_("constants")[Values(kBlendModes)],
        class_<luabind_dummy_mouse>("Mouse")
            .enum_("constants")[Values(kMouseButtons)],
        class_<luabind_dummy_joy>("Joy")
            .enum_("constants")[Values(kJoyAxes)]
            .enum_("constants")[Values(kJoyLimits)],
        class_<luabind_dummy_key>("Key")
            .enum_("constants")[Values(kKeys)]
    ];
}

} // namespace kiv
