/*
 * Plays a SoundBuffer through a voice borrowed from the Device, holding that voice only while the
 * sound plays. Play takes a voice, binds the buffer's OpenAL copy, applies the stored settings and
 * starts from offset_. Pause and Stop give the voice back, and Pause keeps the position. A voice
 * can end by itself, so the const getters call Refresh first; that is why voice_, status_ and
 * offset_ are mutable. The Device reports a voice it takes back through SourceLost, and hears the
 * time left through Started and Rescheduled.
 */
#include "sound.hpp"

#include <SFML/Audio/SoundBuffer.hpp>

#include <cmath>
#include <limits>

namespace kiv::audio {

Sound::Sound() = default;

// Share() gives a handle on the same state as the script's buffer, so a later load into that
// buffer is what this sound plays.
Sound::Sound(const SoundBuffer& buffer, bool loop, float pitch, float volume, const sf::Vector3f& position)
    : buffer_(buffer.Share())
{
    settings_.loop = loop;
    settings_.SetPitch(pitch);
    settings_.SetVolume(volume);
    settings_.SetPosition(position);
}

Sound::~Sound()
{
    Stop();
}

// The Device has taken the voice, so it is dropped here without ReleaseVoice. The position is lost
// as well, so the next Play starts from 0.
void Sound::SourceLost()
{
    voice_ = nullptr;
    status_ = Stopped;
    offset_ = 0.f;
}

// Only a voice that finished on its own is released here. A paused sound has no voice and keeps
// its status and offset.
void Sound::Refresh() const
{
    if (voice_ && voice_->sound.getStatus() == sf::SoundSource::Stopped) {
        Device::Get().ReleaseVoice(voice_);
        voice_ = nullptr;
        status_ = Stopped;
        offset_ = 0.f;
    }
}

double Sound::Remaining() const
{
    if (settings_.loop || !buffer_)
        return std::numeric_limits<double>::infinity();
    const double offset = voice_ ? voice_->sound.getPlayingOffset().asSeconds() : offset_;
    return (buffer_->GetDuration() - offset) / settings_.pitch;
}

void Sound::Play()
{
    if (voice_) {
        // Playing again restarts, as OpenAL does.
        voice_->sound.play();
        offset_ = 0.f;
        Device::Get().Started(voice_, Remaining());
        return;
    }
    // An empty buffer or a missing device leaves the status as it was and takes no voice.
    if (!buffer_ || buffer_->GetSamplesCount() == 0)
        return;
    Device& device = Device::Get();
    if (!device.Available())
        return;
    const sf::SoundBuffer* samples = buffer_->OpenAL();
    if (!samples)
        return;
    // When no voice is granted, Play returns quietly and offset_ stays for a later try.
    Device::Voice* voice = device.AcquireVoice(this);
    if (!voice)
        return;
    voice_ = voice;
    voice->sound.setBuffer(*samples);
    settings_.ApplyTo(voice->sound);
    voice->sound.setLoop(settings_.loop);
    // A pending offset outside (0, duration) is skipped, and playback starts at 0.
    if (offset_ > 0.f && offset_ < buffer_->GetDuration())
        voice->sound.setPlayingOffset(sf::seconds(offset_));
    voice->sound.play();
    status_ = Playing;
    // voice_ is already set here, so Remaining() reads the live offset rather than offset_.
    device.Started(voice, Remaining());
    offset_ = 0.f;
}

void Sound::Pause()
{
    Refresh();
    if (!voice_)
        return;
    // The offset must be read before the voice goes back, because the voice holds the position.
    offset_ = voice_->sound.getPlayingOffset().asSeconds();
    Device::Get().ReleaseVoice(voice_);
    voice_ = nullptr;
    status_ = Paused;
}

void Sound::Stop()
{
    if (voice_)
        Device::Get().ReleaseVoice(voice_);
    voice_ = nullptr;
    status_ = Stopped;
    offset_ = 0.f;
}

void Sound::SetBuffer(const SoundBuffer& buffer)
{
    Stop();
    buffer_ = buffer.Share();
}

void Sound::ResetBuffer()
{
    Stop();
    buffer_.reset();
}

sf::SoundSource* Sound::Current() const
{
    return voice_ ? &voice_->sound : nullptr;
}

void Sound::ApplyLoop(bool loop)
{
    voice_->sound.setLoop(loop);
}

void Sound::TimeLeftChanged()
{
    Device::Get().Rescheduled(voice_, Remaining());
}

// The negated tests also reject NaN, since NaN >= 0 is false.
void Sound::SetPlayingOffset(float seconds)
{
    if (!(seconds >= 0.f) || !buffer_ || !(seconds < buffer_->GetDuration()))
        return;
    Refresh();
    if (voice_) {
        voice_->sound.setPlayingOffset(sf::seconds(seconds));
        Device::Get().Rescheduled(voice_, Remaining());
    } else {
        offset_ = seconds;
    }
}

Sound::Status Sound::GetStatus() const
{
    Refresh();
    return status_;
}

// A stopped sound reports 0, even when SetPlayingOffset has set a start for its next Play.
float Sound::GetPlayingOffset() const
{
    Refresh();
    if (voice_)
        return voice_->sound.getPlayingOffset().asSeconds();
    return status_ == Paused ? offset_ : 0.f;
}

} // namespace kiv::audio
