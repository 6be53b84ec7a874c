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
    return lua_type(L, 2) == LUA_TSTRING ? lua_objlen(L, 2) : 0;
}

bool buffer_load_from_memory(lua_State* L, audio::SoundBuffer& self, char const* data, std::size_t size)
{
    return self.LoadFromMemory(data, size, data_length(L));
}

bool music_open_from_memory(lua_State* L, audio::Music& self, char const* data, std::size_t size)
{
    return self.OpenFromMemory(data, size, data_length(L));
}

} // namespace

void register_audio(lua_State* L)
{
    using namespace luabind;
    using audio::Listener;
    using audio::Music;
    using audio::Sound;
    using audio::SoundBuffer;
    using Vector = sf::Vector3<float>;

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

        class_<Sound>("Sound")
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
            .def("SetLoop", &Sound::SetLoop)
            .def("SetPitch", &Sound::SetPitch)
            .def("SetVolume", &Sound::SetVolume)
            .def("SetPosition", static_cast<void (Sound::*)(float, float, float)>(&Sound::SetPosition))
            .def("SetPosition", static_cast<void (Sound::*)(Vector const&)>(&Sound::SetPosition))
            .def("SetRelativeToListener", &Sound::SetRelativeToListener)
            .def("SetMinDistance", &Sound::SetMinDistance)
            .def("SetAttenuation", &Sound::SetAttenuation)
            .def("SetPlayingOffset", &Sound::SetPlayingOffset)
            .def("GetBuffer", &Sound::GetBuffer)
            .def("GetLoop", &Sound::GetLoop)
            .def("GetPitch", &Sound::GetPitch)
            .def("GetVolume", &Sound::GetVolume)
            .def("GetPosition", &Sound::GetPosition)
            .def("IsRelativeToListener", &Sound::IsRelativeToListener)
            .def("GetMinDistance", &Sound::GetMinDistance)
            .def("GetAttenuation", &Sound::GetAttenuation)
            .def("GetStatus", &Sound::GetStatus)
            .def("GetPlayingOffset", &Sound::GetPlayingOffset),

        class_<Music>("Music")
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
            .def("GetPlayingOffset", &Music::GetPlayingOffset)
            .def("SetLoop", &Music::SetLoop)
            .def("SetPitch", &Music::SetPitch)
            .def("SetVolume", &Music::SetVolume)
            .def("SetPosition", static_cast<void (Music::*)(float, float, float)>(&Music::SetPosition))
            .def("SetPosition", static_cast<void (Music::*)(Vector const&)>(&Music::SetPosition))
            .def("SetRelativeToListener", &Music::SetRelativeToListener)
            .def("SetMinDistance", &Music::SetMinDistance)
            .def("SetAttenuation", &Music::SetAttenuation)
            .def("GetLoop", &Music::GetLoop)
            .def("GetPitch", &Music::GetPitch)
            .def("GetVolume", &Music::GetVolume)
            .def("GetPosition", &Music::GetPosition)
            .def("IsRelativeToListener", &Music::IsRelativeToListener)
            .def("GetMinDistance", &Music::GetMinDistance)
            .def("GetAttenuation", &Music::GetAttenuation),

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
