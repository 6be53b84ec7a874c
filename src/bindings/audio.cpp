/*
 * Registers the audio classes in the Lua table sf with luabind. Script names map onto the
 * byte-string forms: LoadFromSamples and GetSamples take and give strings of little-endian
 * samples. LoadFromMemory on buffers and music goes through wrappers that pass the real length of
 * the Lua string, so a size larger than the string throws. Sound and Music receive the shared
 * settings through source_settings. Listener's functions live in its class scope.
 */
#include "bindings.hpp"

#include "audio/listener.hpp"
#include "audio/music.hpp"
#include "audio/sound.hpp"
#include "audio/sound_buffer.hpp"

#include <luabind/luabind.hpp>
#include <luabind/std_shared_ptr_converter.hpp>

namespace kiv {

namespace {

// The data string's length is read from the calling state: self is argument
// 1 and the data argument 2.
std::size_t data_length(lua_State* L)
{
    // lua_objlen gives a string's byte length. Any other type gives 0, so a nonzero size with
    // non-null data then throws std::out_of_range.
    return lua_type(L, 2) == LUA_TSTRING ? lua_objlen(L, 2) : 0;
}

// luabind fills a leading lua_State* parameter with the calling state without using up a Lua
// argument. Lua therefore calls buf:LoadFromMemory(data, size), and data stays argument 2.
bool buffer_load_from_memory(lua_State* L, audio::SoundBuffer& self, char const* data, std::size_t size)
{
    return self.LoadFromMemory(data, size, data_length(L));
}

bool music_open_from_memory(lua_State* L, audio::Music& self, char const* data, std::size_t size)
{
    return self.OpenFromMemory(data, size, data_length(L));
}

// The settings sf.Sound and sf.Music share (audio::SoundSource), bound as
// members of T itself, so that a wrong call names T.
template <class T>
luabind::class_<T>& source_settings(luabind::class_<T>& c)
{
    using S = audio::SoundSource;
    using Vector = sf::Vector3<float>;
    // Each static_cast turns a SoundSource member pointer into a member of T, so luabind registers
    // it on T. The cast also picks one of the two SetPosition overloads, each bound under the same
    // name.
    return c
        .def("SetLoop", static_cast<void (T::*)(bool)>(&S::SetLoop))
        .def("SetPitch", static_cast<void (T::*)(float)>(&S::SetPitch))
        .def("SetVolume", static_cast<void (T::*)(float)>(&S::SetVolume))
        .def("SetPosition", static_cast<void (T::*)(float, float, float)>(&S::SetPosition))
        .def("SetPosition", static_cast<void (T::*)(Vector const&)>(&S::SetPosition))
        .def("SetRelativeToListener", static_cast<void (T::*)(bool)>(&S::SetRelativeToListener))
        .def("SetMinDistance", static_cast<void (T::*)(float)>(&S::SetMinDistance))
        .def("SetAttenuation", static_cast<void (T::*)(float)>(&S::SetAttenuation))
        .def("GetLoop", static_cast<bool (T::*)() const>(&S::GetLoop))
        .def("GetPitch", static_cast<float (T::*)() const>(&S::GetPitch))
        .def("GetVolume", static_cast<float (T::*)() const>(&S::GetVolume))
        .def("GetPosition", static_cast<Vector (T::*)() const>(&S::GetPosition))
        .def("IsRelativeToListener", static_cast<bool (T::*)() const>(&S::IsRelativeToListener))
        .def("GetMinDistance", static_cast<float (T::*)() const>(&S::GetMinDistance))
        .def("GetAttenuation", static_cast<float (T::*)() const>(&S::GetAttenuation));
}

} // namespace

// Adds sf.SoundBuffer, sf.Sound, sf.Music and sf.Listener to the given Lua state.
void register_audio(lua_State* L)
{
    using namespace luabind;
    using audio::Listener;
    using audio::Music;
    using audio::Sound;
    using audio::SoundBuffer;
    using Vector = sf::Vector3<float>;

    // luabind does not apply C++ default arguments, so each arity of Sound's constructor is listed
    // on its own. GetBuffer returns a shared_ptr, which the std_shared_ptr converter passes to
    // Lua. Status values appear as Sound.Stopped, Sound.Paused and Sound.Playing, and the same for
    // Music.
    module(L, "sf")
    [
        class_<SoundBuffer>("SoundBuffer")
            .def(constructor<>())
            .def("LoadFromFile", &SoundBuffer::LoadFromFile)
            .def("LoadFromMemory", &buffer_load_from_memory)
            .def("LoadFromSamples", &SoundBuffer::LoadFromSampleBytes)
            .def("SaveToFile", &SoundBuffer::SaveToFile)
            .def("GetSamples", &SoundBuffer::GetSampleBytes)
            .def("GetSamplesCount", &SoundBuffer::GetSamplesCount)
            .def("GetSampleRate", &SoundBuffer::GetSampleRate)
            .def("GetChannelsCount", &SoundBuffer::GetChannelsCount)
            .def("GetDuration", &SoundBuffer::GetDuration),

        source_settings(class_<Sound>("Sound")
            .def(constructor<>())
            .def(constructor<SoundBuffer const&>())
            .def(constructor<SoundBuffer const&, bool>())
            .def(constructor<SoundBuffer const&, bool, float>())
            .def(constructor<SoundBuffer const&, bool, float, float>())
            .def(constructor<SoundBuffer const&, bool, float, float, Vector const&>())
            .enum_("Status")
            [
                value("Stopped", Sound::Stopped),
                value("Paused", Sound::Paused),
                value("Playing", Sound::Playing)
            ]
            .def("Play", &Sound::Play)
            .def("Pause", &Sound::Pause)
            .def("Stop", &Sound::Stop)
            .def("SetBuffer", &Sound::SetBuffer)
            .def("ResetBuffer", &Sound::ResetBuffer)
            .def("SetPlayingOffset", &Sound::SetPlayingOffset)
            .def("GetBuffer", &Sound::GetBuffer)
            .def("GetStatus", &Sound::GetStatus)
            .def("GetPlayingOffset", &Sound::GetPlayingOffset)),

        source_settings(class_<Music>("Music")
            .def(constructor<>())
            .def(constructor<std::size_t>())
            .enum_("Status")
            [
                value("Stopped", Music::Stopped),
                value("Paused", Music::Paused),
                value("Playing", Music::Playing)
            ]
            .def("OpenFromFile", &Music::OpenFromFile)
            .def("OpenFromMemory", &music_open_from_memory)
            .def("GetDuration", &Music::GetDuration)
            .def("GetChannelsCount", &Music::GetChannelsCount)
            .def("GetSampleRate", &Music::GetSampleRate)
            .def("Play", &Music::Play)
            .def("Pause", &Music::Pause)
            .def("Stop", &Music::Stop)
            .def("GetStatus", &Music::GetStatus)
            .def("SetPlayingOffset", &Music::SetPlayingOffset)
            .def("GetPlayingOffset", &Music::GetPlayingOffset)),

        class_<Listener>("Listener")
            .scope
            [
                def("SetGlobalVolume", &Listener::SetGlobalVolume),
                def("GetGlobalVolume", &Listener::GetGlobalVolume),
                def("SetPosition", static_cast<void (*)(float, float, float)>(&Listener::SetPosition)),
                def("SetPosition", static_cast<void (*)(Vector const&)>(&Listener::SetPosition)),
                def("GetPosition", &Listener::GetPosition),
                def("SetTarget", static_cast<void (*)(float, float, float)>(&Listener::SetTarget)),
                def("SetTarget", static_cast<void (*)(Vector const&)>(&Listener::SetTarget)),
                def("GetTarget", &Listener::GetTarget)
            ]
    ];
}

} // namespace kiv
