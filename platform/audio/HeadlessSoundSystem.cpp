// The sound kit's headless backend.
#include "platform/audio/HeadlessSoundSystem.h"

#include "platform/system/ISystemClock.h"
#include "platform/system/SystemServices.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

namespace {

// Stands in for playback by keeping one frame position per voice and moving it by clock time.
// UpdateOutput measures the milliseconds since the previous update, and UpdateVoice turns that
// figure into frames, so UpdateOutput has to run first. A sound of known length only has its
// position counted and wrapped; a length below 0 goes through RenderPassedFrames, where the
// decoder itself tells the end. OpenOutput sizes m_positions, so the voice methods need an opened
// output.
constexpr int kHeadlessRate = 48000;

uint32_t NowMs()
{
    return GetSystemServices().clock->TickCountMs();
}

}  // namespace

std::vector<SoundDriverInfo> HeadlessSoundSystem::Drivers()
{
    std::vector<SoundDriverInfo> drivers;
    for (int i = 0; i < m_driverCount; ++i)
        drivers.push_back({"Headless output " + std::to_string(i), kHeadlessRate, kSpeakerModeStereo, 2});
    return drivers;
}

SoundResult HeadlessSoundSystem::OpenOutput(const OutputFormat& format)
{
    ++m_initAttempts;
    m_opened = format;
    // A queued kSoundOk is used up too and goes on to the normal open; a failed attempt has
    // already been counted above.
    if (!m_initResults.empty()) {
        const SoundResult result = m_initResults.front();
        m_initResults.pop_front();
        if (result != kSoundOk)
            return result;
    }
    m_positions.assign(static_cast<size_t>(format.voices), 0.0);
    m_lastTick = NowMs();
    m_elapsedMs = 0;
    return kSoundOk;
}

SoundResult HeadlessSoundSystem::StartVoice(Channel& channel, LoadedSound&)
{
    m_positions[static_cast<size_t>(channel.voice)] = 0.0;
    return kSoundOk;
}

int64_t HeadlessSoundSystem::VoicePosition(const Channel& channel, LoadedSound&)
{
    return static_cast<int64_t>(m_positions[static_cast<size_t>(channel.voice)]);
}

SoundResult HeadlessSoundSystem::SeekVoice(Channel& channel, LoadedSound& sound, int64_t frame)
{
    if (sound.IsStream() && sound.format.lengthFrames < 0 && !sound.stream->SeekFrame(frame))
        return kSoundErrInvalidParam;
    m_positions[static_cast<size_t>(channel.voice)] = static_cast<double>(frame);
    return kSoundOk;
}

void HeadlessSoundSystem::UpdateOutput()
{
    const uint32_t now = NowMs();
    // Unsigned subtraction stays right when the 32-bit tick count wraps: from 4294967290 to 4
    // gives 10 ms.
    m_elapsedMs = now - m_lastTick;
    m_lastTick = now;
}

bool HeadlessSoundSystem::RenderPassedFrames(Channel& channel, LoadedSound& sound, int64_t frames)
{
    ISoundDecoder& decoder = *sound.stream;
    const size_t perFrame = static_cast<size_t>(sound.format.channels);
    constexpr int64_t kBlock = 4096;
    m_scratch.resize(static_cast<size_t>(kBlock) * perFrame);
    double& position = m_positions[static_cast<size_t>(channel.voice)];
    while (frames > 0) {
        const size_t read = decoder.Read(m_scratch.data(), static_cast<size_t>(std::min(frames, kBlock)));
        frames -= static_cast<int64_t>(read);
        position += static_cast<double>(read);
        if (read > 0)
            continue;
        // A read of 0 marks the end of a pass. Position 0 here means the pass gave no frames, and
        // ending then keeps an empty piece with loop count -1 from spinning for ever.
        if (channel.loopsLeft == 0 || position == 0.0 || !decoder.SeekFrame(0))
            return true;
        if (channel.loopsLeft > 0)
            --channel.loopsLeft;
        position = 0.0;
    }
    return false;
}

bool HeadlessSoundSystem::UpdateVoice(Channel& channel, LoadedSound& sound)
{
    if (channel.paused)
        return false;
    const double passed = static_cast<double>(m_elapsedMs) * channel.frequency / 1000.0;
    if (sound.format.lengthFrames < 0)
        return RenderPassedFrames(channel, sound, static_cast<int64_t>(passed));

    double& position = m_positions[static_cast<size_t>(channel.voice)];
    position += passed;
    const double length = static_cast<double>(sound.format.lengthFrames);
    if (position < length)
        return false;
    const double wraps = std::floor(position / length);
    // With 48000 frames, a position of 100000 makes 2 wraps: loopsLeft 1 ends the voice, while
    // loopsLeft 2 drops to 0 and play goes on at frame 4000. A loopsLeft of -1 never ends here.
    if (channel.loopsLeft >= 0 && wraps > channel.loopsLeft)
        return true;
    if (channel.loopsLeft > 0)
        channel.loopsLeft -= static_cast<int>(wraps);
    position = std::fmod(position, length);
    return false;
}

}  // namespace platform::audio
