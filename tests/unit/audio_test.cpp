// The audio layer on OpenAL Soft's null device (the tests' ALSOFT_CONF):
// buffers as shared state, and the rule for lending sources.
#include "audio/device.hpp"
#include "audio/music.hpp"
#include "audio/sound.hpp"
#include "audio/sound_buffer.hpp"
#include "support.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace kiv::audio;

SoundBuffer Silence(std::size_t count, unsigned int channels = 1, unsigned int rate = 1000)
{
    std::vector<std::int16_t> samples(count, 0);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(i * 7);
    SoundBuffer buffer;
    EXPECT_TRUE(buffer.LoadFromSamples(samples.data(), count, channels, rate));
    return buffer;
}

TEST(SoundBuffer, CopiesOwnTheirSamplesAndSharesShowChanges)
{
    SoundBuffer buffer = Silence(100);
    SoundBuffer copy(buffer);
    std::shared_ptr<SoundBuffer> shared = buffer.Share();
    SoundBuffer shorter = Silence(10);
    buffer = shorter;
    EXPECT_EQ(copy.GetSamplesCount(), 100u);
    EXPECT_EQ(shared->GetSamplesCount(), 10u);
    EXPECT_EQ(shared->GetSamples()[3], 21);
}

TEST(SoundBuffer, SampleBytesAreLittleEndian)
{
    SoundBuffer buffer;
    ASSERT_TRUE(buffer.LoadFromSampleBytes(std::string("\x01\x80\xff\x7f", 4), 2, 1, 8000));
    EXPECT_EQ(buffer.GetSamples()[0], -32767);
    EXPECT_EQ(buffer.GetSamples()[1], 32767);
    EXPECT_EQ(buffer.GetSampleBytes(), std::string("\x01\x80\xff\x7f", 4));
    // An odd byte at the end is not a sample.
    EXPECT_FALSE(buffer.LoadFromSampleBytes(std::string("\x01\x02\x03", 3), 2, 1, 8000));
}

TEST(SoundBuffer, SizeLargerThanTheDataThrows)
{
    SoundBuffer buffer;
    const char data[] = "RIFF";
    EXPECT_THROW(buffer.LoadFromMemory(data, 5, 4), std::out_of_range);
    EXPECT_FALSE(buffer.LoadFromMemory(data, 4, 4));
}

TEST(Device, NullDeviceGivesOpenALSoftsSources)
{
    Device& device = Device::Get();
    ASSERT_TRUE(device.Available());
    EXPECT_EQ(device.Capacity(), 256u);
}

TEST(Device, BusySourcesGoToTheNewestPlay)
{
    const std::size_t capacity = Device::Get().Capacity();
    SoundBuffer buffer = Silence(10000);
    std::vector<std::unique_ptr<Sound>> sounds;
    for (std::size_t i = 0; i < capacity + 10; ++i) {
        sounds.push_back(std::make_unique<Sound>(buffer, true));
        sounds.back()->Play();
    }
    for (std::size_t i = 0; i < sounds.size(); ++i)
        EXPECT_EQ(sounds[i]->GetStatus(), i < 10 ? Sound::Stopped : Sound::Playing) << i;

    // Playing again makes a sound the newest: the next eviction skips it.
    sounds[10]->Play();
    Sound extra(buffer, true);
    extra.Play();
    EXPECT_EQ(sounds[10]->GetStatus(), Sound::Playing);
    EXPECT_EQ(sounds[11]->GetStatus(), Sound::Stopped);

    // A paused sound gives its source back: the next Play takes it, not a
    // playing sound's.
    sounds[20]->Pause();
    Sound another(buffer, true);
    another.Play();
    EXPECT_EQ(sounds[12]->GetStatus(), Sound::Playing);
    EXPECT_EQ(sounds[20]->GetStatus(), Sound::Paused);
}

TEST(Device, MusicTakesASourceAndKeepsIt)
{
    const std::size_t capacity = Device::Get().Capacity();
    SoundBuffer buffer = Silence(10000);
    kiv::test::TempFolder folder;
    const std::string path = folder.File("music.wav");
    ASSERT_TRUE(buffer.SaveToFile(path));
    std::vector<std::unique_ptr<Sound>> sounds;
    for (std::size_t i = 0; i < capacity; ++i) {
        sounds.push_back(std::make_unique<Sound>(buffer, true));
        sounds.back()->Play();
    }
    Music music;
    ASSERT_TRUE(music.OpenFromFile(path));
    music.SetLoop(true);
    music.Play();
    EXPECT_EQ(music.GetStatus(), Music::Playing);
    EXPECT_EQ(sounds[0]->GetStatus(), Sound::Stopped) << "the oldest sound gave its source";
    EXPECT_EQ(sounds[1]->GetStatus(), Sound::Playing);
    for (std::size_t i = 0; i < capacity; ++i)
        sounds[i]->Play();
    EXPECT_EQ(music.GetStatus(), Music::Playing) << "sounds never take a music's source";
    std::size_t playing = 0;
    for (auto& sound : sounds)
        playing += sound->GetStatus() == Sound::Playing;
    EXPECT_EQ(playing, capacity - 1);
    music.Stop();
}

} // namespace
