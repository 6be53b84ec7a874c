/*
 * Hands out OpenAL sources to sounds and musics under one limit measured at start-up. Get builds
 * the single Device, which probes the default device for how many sources it can make; with none,
 * every acquire fails. Sounds borrow pooled Voices through AcquireVoice, which grows the pool up
 * to the capacity, then reaps finished voices and streams, then evicts the voice started longest
 * ago. Musics count one source each through AcquireStream, which can also destroy an idle voice to
 * make room. A client whose source is taken back is told through SourceLost.
 */
#include "device.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <iostream>

namespace kiv::audio {

namespace {

// More sources than this are never used, whatever OpenAL allows.
constexpr std::size_t kMaxSources = 1024;

// Opens OpenAL's default device with standard error silenced: without a
// device, the system's sound libraries print a screenful each, and the
// host says it in one line instead.
ALCdevice* OpenQuietly()
{
    // Both the C and the C++ buffers are flushed so that output already pending reaches the real
    // standard error before the redirect.
    std::fflush(stderr);
    std::cerr.flush();
    const int saved = dup(STDERR_FILENO);
#ifdef _WIN32
    const int null = open("NUL", O_WRONLY);
#else
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
#endif
    // The redirect happens only when both descriptors opened; otherwise the device is opened with
    // its messages shown.
    if (saved >= 0 && null >= 0)
        dup2(null, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (saved >= 0 && null >= 0) {
        // Flushing again sends anything buffered during the open to the null device rather than
        // printing it after standard error is restored.
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
    }
    if (null >= 0)
        close(null);
    if (saved >= 0)
        close(saved);
    return device;
}

// Opens the default device on our own to learn whether there is one and how
// many sources it gives, then closes it for 2.5 to open. Asking first keeps
// 2.5 from printing an OpenAL error on every call when there is no device.
std::size_t ProbeSources()
{
    ALCdevice* device = OpenQuietly();
    if (!device)
        return 0;
    std::size_t count = 0;
    // A context is made current only to count sources, and the previous one is restored
    // afterwards.
    if (ALCcontext* context = alcCreateContext(device, nullptr)) {
        ALCcontext* previous = alcGetCurrentContext();
        alcMakeContextCurrent(context);
        std::vector<ALuint> sources;
        // Clears any pending error so that the loop's check sees only alGenSources's result.
        alGetError();
        // Sources are made one at a time until one fails or kMaxSources is reached; the count is
        // how many succeeded.
        while (sources.size() < kMaxSources) {
            ALuint source = 0;
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR)
                break;
            sources.push_back(source);
        }
        count = sources.size();
        // Every probe source is deleted so that they are free again for 2.5.
        if (!sources.empty())
            alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
        alcMakeContextCurrent(previous);
        alcDestroyContext(context);
    }
    alcCloseDevice(device);
    return count;
}

double Seconds(Device::Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

} // namespace

Device& Device::Get()
{
    // A function-local static, built on the first call and destroyed at exit.
    static Device device;
    return device;
}

Device::Device()
{
    capacity_ = ProbeSources();
    if (capacity_ == 0) {
        std::cerr << "kiv: no audio device; sounds and music will not be heard" << std::endl;
        return;
    }
    // Hold opens 2.5's device only after the probe has closed its own; available_ becomes true
    // only when capacity is above zero.
    hold_ = std::make_unique<Hold>();
    available_ = true;
}

Device::~Device()
{
    // Each voice's sound is stopped and its buffer detached before the voices are destroyed.
    for (auto& voice : voices_) {
        voice->sound.stop();
        voice->sound.resetBuffer();
    }
    voices_.clear();
    free_.clear();
}

bool Device::Reap()
{
    bool any = false;
    const Clock::time_point now = Clock::now();
    for (auto& voice : voices_) {
        // Only owned voices past their expected end are asked for their status; a looping voice
        // has end at the maximum, so it is never reaped here.
        if (voice->owner && voice->end <= now && voice->sound.getStatus() == sf::SoundSource::Stopped) {
            Client* owner = voice->owner;
            // ReleaseVoice clears owner, so the owner is saved first in order to notify it.
            ReleaseVoice(voice.get());
            owner->SourceLost();
            any = true;
        }
    }
    // Indexed because entries are erased in place; i advances only past kept entries.
    for (std::size_t i = 0; i < streams_.size();) {
        Client* owner = streams_[i];
        if (owner->StreamEnded()) {
            streams_.erase(streams_.begin() + static_cast<std::ptrdiff_t>(i));
            owner->SourceLost();
            any = true;
        } else {
            ++i;
        }
    }
    return any;
}

void Device::EvictOldest()
{
    Voice* oldest = nullptr;
    // started stamps come from next_start_, so the smallest is the oldest; free voices (no owner)
    // are skipped and streams are never candidates.
    for (auto& voice : voices_)
        if (voice->owner && (!oldest || voice->started < oldest->started))
            oldest = voice.get();
    if (oldest) {
        Client* evicted = oldest->owner;
        ReleaseVoice(oldest);
        evicted->SourceLost();
    }
}

void Device::DropIdleVoice()
{
    // Needs free_ to be non-empty, which its caller checks; erasing the unique_ptr from voices_
    // destroys the sf::Sound and its source.
    Voice* idle = free_.back();
    free_.pop_back();
    voices_.erase(std::find_if(voices_.begin(), voices_.end(),
                               [idle](const auto& v) { return v.get() == idle; }));
}

Device::Voice* Device::AcquireVoice(Client* owner)
{
    if (!available_)
        return nullptr;
    // Reaping happens only when the pool is full and nothing is free.
    if (free_.empty() && InUse() >= capacity_)
        Reap();
    // The pool grows by one voice while it is below capacity.
    if (free_.empty() && InUse() < capacity_) {
        voices_.push_back(std::make_unique<Voice>());
        free_.push_back(voices_.back().get());
    }
    if (free_.empty())
        EvictOldest();
    if (free_.empty())
        return nullptr;
    Voice* voice = free_.back();
    free_.pop_back();
    voice->owner = owner;
    // The stamp orders eviction; end stays at the maximum until Started or Rescheduled sets it, so
    // the voice cannot be reaped before it plays.
    voice->started = next_start_++;
    voice->end = Clock::time_point::max();
    return voice;
}

void Device::ReleaseVoice(Voice* voice)
{
    // Null and already released voices are ignored, so a second release never pushes the same
    // voice into free_ twice.
    if (!voice || !voice->owner)
        return;
    voice->sound.stop();
    voice->sound.resetBuffer();
    voice->owner = nullptr;
    free_.push_back(voice);
}

void Device::Rescheduled(Voice* voice, double remaining)
{
    const Clock::time_point now = Clock::now();
    // The negated comparison sends NaN, infinity and anything beyond the clock's range to the
    // maximum; negatives are clamped to 0, ending now. For example, remaining 2.5 gives now plus
    // 2.5 seconds.
    if (!(remaining < Seconds(Clock::time_point::max() - now)))
        voice->end = Clock::time_point::max();
    else
        voice->end = now + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(std::max(remaining, 0.0)));
}

void Device::Started(Voice* voice, double remaining)
{
    voice->started = next_start_++;
    Rescheduled(voice, remaining);
}

bool Device::AcquireStream(Client* owner)
{
    if (!available_)
        return false;
    // Order: reap, then evict a sound, then, if a free voice exists while still full, destroy it
    // so the total drops by one.
    if (InUse() >= capacity_ && free_.empty())
        Reap();
    if (InUse() >= capacity_ && free_.empty())
        EvictOldest();
    // An idle voice gives its source to the stream.
    if (InUse() >= capacity_ && !free_.empty())
        DropIdleVoice();
    // Still full here means streams hold every source.
    if (InUse() >= capacity_)
        return false;
    streams_.push_back(owner);
    return true;
}

void Device::ReleaseStream(Client* owner)
{
    // Removes every entry of owner; nothing happens if it is absent.
    streams_.erase(std::remove(streams_.begin(), streams_.end(), owner), streams_.end());
}

} // namespace kiv::audio
