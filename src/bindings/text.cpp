#include "bindings.hpp"

#include "gfx/font.hpp"
#include "gfx/string.hpp"
#include "gfx/unicode_text.hpp"

#include <luabind/luabind.hpp>

namespace kiv {

void register_text(lua_State* L)
{
    using namespace luabind;
    using gfx::Font;
    using gfx::String;
    using gfx::UnicodeText;

    module(L, "sf")[
        // The default font lives as long as the program: a plain view of it is safe.
        class_<Font>("Font")
            .scope[
                def("GetDefaultFont", &Font::GetDefaultFont)
            ],

        namespace_("Unicode")[
            class_<UnicodeText>("Text")
                .def(constructor<const std::string&>())
                .def("str", &UnicodeText::ToUtf8)
        ],

        class_<String, gfx::Drawable>("String")
            .enum_("constants")[
                value("Regular", String::Regular),
                value("Bold", String::Bold),
                value("Italic", String::Italic),
                value("Underlined", String::Underlined)
            ]
            .def(constructor<>())
            .def(constructor<const UnicodeText&>())
            .def(constructor<const UnicodeText&, const Font&>())
            .def(constructor<const UnicodeText&, const Font&, float>())
            .def("GetCharacterPos", &String::GetCharacterPos)
            .def("GetFont", &String::GetFont)
            .def("GetSize", &String::GetSize)
            .def("GetStyle", &String::GetStyle)
            // The string's own text: the view keeps the string alive.
            .def("GetText", &String::GetText, dependency(result, _1))
            .def("SetFont", &String::SetFont)
            .def("SetSize", &String::SetSize)
            .def("SetStyle", &String::SetStyle)
            .def("SetText", &String::SetText)
            .def("GetRect", &String::GetRect)
    ];
}

} // namespace kiv
