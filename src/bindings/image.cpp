/*
 * Binds gfx::Image as sf.Image: constructors, loading from a file, memory or pixels, pixel access
 * and texture queries. The one wrapper, image_load_from_memory, adds the byte count of the Lua
 * data string before calling Image::LoadFromMemory.
 */
#include "bindings.hpp"

#include "gfx/image.hpp"
#include "gfx/render_window.hpp"

#include <luabind/luabind.hpp>
#include <luabind/std_shared_ptr_converter.hpp>

namespace kiv {

namespace {

// The data string's length is read from the calling state: self is argument
// 1 and the data argument 2.
bool image_load_from_memory(lua_State* L, gfx::Image& self, char const* data, unsigned int size)
{
    // Length is 0 when argument 2 is not a string. Example: img:LoadFromMemory(s, 100) with a
    // 64-byte string s passes size 100 and length 64.
    const std::size_t length = lua_type(L, 2) == LUA_TSTRING ? lua_objlen(L, 2) : 0;
    // lua_objlen counts embedded zero bytes, so binary image data is measured in full; the char
    // pointer alone would not give its length.
    return self.LoadFromMemory(data, size, length);
}

} // namespace

void register_image(lua_State* L)
{
    using namespace luabind;
    using gfx::Image;

    // GetValidTextureSize sits in the class scope, so it is called as
    // sf.Image.GetValidTextureSize(n) without an instance.
    module(L, "sf")
    [
        class_<Image>("Image")
            .def(constructor<>())
            .def(constructor<Image const&>())
            .def(constructor<unsigned int, unsigned int>())
            .def(constructor<unsigned int, unsigned int, sf::Color const&>())
            .def(constructor<unsigned int, unsigned int, unsigned char const*>())
            .def("LoadFromFile", &Image::LoadFromFile)
            .def("LoadFromMemory", &image_load_from_memory)
            .def("LoadFromPixels", &Image::LoadFromPixels)
            .def("Create", &Image::Create)
            .def("CreateMaskFrom", &Image::CreateMaskFromColor)
            .def("Copy", &Image::Copy)
            .def("CopyScreen", &Image::CopyScreen)
            .def("SetPixel", &Image::SetPixel)
            .def("GetPixel", &Image::GetPixel)
            .def("GetPixelsPtr", &Image::GetPixelsPtr)
            .def("Bind", &Image::Bind)
            .def("SetSmooth", &Image::SetSmooth)
            .def("GetWidth", &Image::GetWidth)
            .def("GetHeight", &Image::GetHeight)
            .def("IsSmooth", &Image::IsSmooth)
            .def("GetTexCoords", &Image::GetTexCoords)
            .def("SaveToFile", &Image::SaveToFile)
            .scope[
                def("GetValidTextureSize", &Image::GetValidTextureSize)
            ]
    ];
}

} // namespace kiv
