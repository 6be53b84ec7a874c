/*
 * Plays a file, or a kept copy of bytes, through a 2.5 sf::Music that exists only while playing or
 * paused. Opening reads the header once for duration, channels and rate. Play asks the Device for
 * a stream slot, opens a fresh sf::Music, applies the stored settings and any pending offset.
 * Refresh, run first in Play, Pause, GetStatus and the offset calls, drops a stream that stopped
 * by itself and returns its slot; SourceLost handles the Device taking it back.
 */
#include "music.hpp"

#include "files.hpp"
#include "sound_file.hpp"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Music.hpp>

#include <iostream>
#include <stdexcept>

namespace kiv::audio {

namespace {

float Duration(const sf::InputSoundFile& file)
{
    return file.getDuration().asSeconds();
}

} // namespace

Music::Music() = default;

Music::Music(std::size_t) {}

Music::~Music()
{
    Stop();
}

void Music::Opened(const std::string& path, std::shared_ptr<const std::string> data, float duration,
                   unsigned int channels, unsigned int rate)
{
    // Stops first so the old stream is released before path and data change.
    Stop();
    path_ = path;
    data_ = std::move(data);
    duration_ = duration;
    channels_ = channels;
    rate_ = rate;
    offset_ = 0.f;
    ended_ = false;
}

bool Music::OpenFromFile(const std::string& path)
{
    sf::InputSoundFile file;
    if (!IsPlainFile(path, "music file") || !OpenSoundFile(file, path, "music file \"" + path + "\""))
        return false;
    // The header is read only for its facts; the file is opened again at Play.
    Opened(path, nullptr, Duration(file), file.getChannelCount(), file.getSampleRate());
    return true;
}

bool Music::OpenFromMemory(const char* data, std::size_t size)
{
    if (!data || size == 0) {
        std::cerr << "Failed to open music from memory, no data provided" << std::endl;
        return false;
    }
    auto bytes = std::make_shared<const std::string>(data, size);
    sf::InputSoundFile file;
    if (!OpenSoundFile(file, bytes->data(), bytes->size(), "music from memory"))
        return false;
    Opened(std::string(), std::move(bytes), Duration(file), file.getChannelCount(), file.getSampleRate());
    return true;
}

bool Music::OpenFromMemory(const char* data, std::size_t size, std::size_t dataLength)
{
    // Checked only for non-null data; null goes on to the other overload, which reports it. Size
    // 10 with dataLength 8 throws.
    if (data && size > dataLength)
        throw std::out_of_range("OpenFromMemory: size " + std::to_string(size) +
                                " is larger than the data (" + std::to_string(dataLength) + " bytes)");
    return OpenFromMemory(data, size);
}

void Music::SourceLost()
{
    // ended_ is read before the reset because StreamEnded needs the stream.
    ended_ = StreamEnded();
    stream_.reset();
}

bool Music::StreamEnded() const
{
    return stream_ && stream_->getStatus() == sf::SoundSource::Stopped;
}

void Music::Refresh() const
{
    if (StreamEnded()) {
        // Refresh is const so that GetStatus and GetPlayingOffset can drop an ended stream; the
        // members it changes are mutable.
        Device::Get().ReleaseStream(const_cast<Music*>(this));
        stream_.reset();
        ended_ = true;
    }
}

void Music::Play()
{
    Refresh();
    if (stream_) {
        // Goes on when paused; starts again from the beginning when playing.
        stream_->play();
        return;
    }
    // Zero channels means nothing has been opened successfully.
    if (channels_ == 0)
        return;
    ended_ = false;
    Device& device = Device::Get();
    if (!device.AcquireStream(this))
        return;
    // The file is checked again: it may have changed since it was opened,
    // and 2.5's music takes its header on trust.
    if (!data_) {
        sf::InputSoundFile file;
        if (!IsPlainFile(path_, "music file") || !OpenSoundFile(file, path_, "music file \"" + path_ + "\"")) {
            // Each failure path gives the slot back so the device's count stays right.
            device.ReleaseStream(this);
            return;
        }
    }
    auto stream = std::make_unique<sf::Music>();
    const bool open = data_ ? stream->openFromMemory(data_->data(), data_->size()) : stream->openFromFile(path_);
    if (!open) {
        device.ReleaseStream(this);
        return;
    }
    settings_.ApplyTo(*stream);
    stream->setLoop(settings_.loop);
    stream->play();
    // The offset is set after play; one outside (0, duration) is skipped, and offset_ is cleared
    // either way, so it serves one Play only.
    if (offset_ > 0.f && offset_ < duration_)
        stream->setPlayingOffset(sf::seconds(offset_));
    offset_ = 0.f;
    // stream_ is assigned last, so every failure path leaves the music stopped.
    stream_ = std::move(stream);
}

void Music::Pause()
{
    Refresh();
    if (stream_)
        stream_->pause();
}

void Music::Stop()
{
    if (stream_) {
        stream_.reset();
        Device::Get().ReleaseStream(this);
    }
    offset_ = 0.f;
    ended_ = false;
}

Music::Status Music::GetStatus() const
{
    Refresh();
    if (!stream_)
        return Stopped;
    return stream_->getStatus() == sf::SoundSource::Paused ? Paused : Playing;
}

void Music::SetPlayingOffset(float seconds)
{
    // Negated comparisons also reject NaN; with duration 3, a request of 3 is ignored.
    if (!(seconds >= 0.f) || !(seconds < duration_))
        return;
    Refresh();
    if (stream_)
        stream_->setPlayingOffset(sf::seconds(seconds));
    else
        offset_ = seconds;
}

float Music::GetPlayingOffset() const
{
    // Refresh may set ended_ here, so a stream that has just run out reports its duration.
    Refresh();
    if (stream_)
        return stream_->getPlayingOffset().asSeconds();
    // 2.5 reports 0 once a stream has ended; 1.x reported the length played.
    return ended_ ? duration_ : 0.f;
}

sf::SoundSource* Music::Current() const
{
    return stream_.get();
}

void Music::ApplyLoop(bool loop)
{
    stream_->setLoop(loop);
}

} // namespace kiv::audio
