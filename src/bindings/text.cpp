#include "bindings.hpp"

#include "gfx/font.hpp"
#include "gfx/string.hpp"
#include "gfx/unicode_text.hpp"

#include <luabind/luabind.hpp>
#include <luabind/std_shared_ptr_converter.hpp>

namespace kiv {

namespace {

using gfx::Font;
using gfx::UnicodeText;

// The shorter 1.x forms: the default character size and charset.
bool font_load_file(Font& self, const std::string& path)
{
    return self.LoadFromFile(path, Font::DefaultCharacterSize, UnicodeText());
}

bool font_load_file_size(Font& self, const std::string& path, unsigned int size)
{
    return self.LoadFromFile(path, size, UnicodeText());
}

// The data string's length is read from the calling state: self is argument
// 1 and the data argument 2.
std::size_t data_length(lua_State* L)
{
    return lua_type(L, 2) == LUA_TSTRING ? lua_objlen(L, 2) : 0;
}

bool font_load_memory(lua_State* L, Font& self, const char* data, unsigned int bytes)
{
    return self.LoadFromMemory(data, bytes, data_length(L), Font::DefaultCharacterSize,
                               UnicodeText());
}

bool font_load_memory_size(lua_State* L, Font& self, const char* data, unsigned int bytes,
                           unsigned int size)
{
    return self.LoadFromMemory(data, bytes, data_length(L), size, UnicodeText());
}

bool font_load_memory_charset(lua_State* L, Font& self, const char* data, unsigned int bytes,
                              unsigned int size, const UnicodeText& charset)
{
    return self.LoadFromMemory(data, bytes, data_length(L), size, charset);
}

} // namespace

void register_text(lua_State* L)
{
    using namespace luabind;
    using gfx::String;

    module(L, "sf")[
        // The default font lives as long as the program: a plain view of it is
        // safe. 1.x scripts could not make a font; sf.Font() makes an empty
        // one, to load from a file or from memory (the bytes are copied).
        class_<Font>("Font")
            .def(constructor<>())
            .def("LoadFromFile", &font_load_file)
            .def("LoadFromFile", &font_load_file_size)
            .def("LoadFromFile", &Font::LoadFromFile)
            .def("LoadFromMemory", &font_load_memory)
            .def("LoadFromMemory", &font_load_memory_size)
            .def("LoadFromMemory", &font_load_memory_charset)
            .def("GetCharacterSize", &Font::GetCharacterSize)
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
            // A handle on the string's font: it keeps the font alive.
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
