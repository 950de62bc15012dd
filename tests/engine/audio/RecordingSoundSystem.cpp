// The recording sound system of the audio manager's tests.
#include "tests/engine/audio/RecordingSoundSystem.h"

#include <sstream>

namespace audio = platform::audio;

namespace {

// Stands between the audio manager and the kit it drives: a call is written down as one line of
// text, then passed on, and the kit's own result is returned unchanged. A line is the call's name
// followed by its arguments, each after a space, and tests compare these strings exactly, so
// changing the format breaks them. Noting comes before forwarding, so a call the kit refuses is on
// the list too. Plain queries, except the one for driver details, are forwarded without a line,
// and sound and channel ids are left out of the lines.
template <typename... Args>
std::string Call(const char* name, const Args&... args)
{
    // Default stream formatting applies: 0.5f becomes "0.5", 1.0f becomes "1", and a bool becomes
    // 1 or 0.
    std::ostringstream text;
    text << name;
    ((text << ' ' << args), ...);
    return text.str();
}

}  // namespace

// Leaves no line: the test with an old kit expects an empty list after the version check has
// refused it.
audio::SoundResult RecordingSoundSystem::GetVersion(uint32_t* version)
{
    return m_kit.GetVersion(version);
}

// Leaves no line either; the start-up tests compare the whole list, which begins with
// GetDriverInfo, or with SetOutput when there are no drivers.
audio::SoundResult RecordingSoundSystem::GetNumDrivers(int* count)
{
    return m_kit.GetNumDrivers(count);
}

audio::SoundResult RecordingSoundSystem::GetDriverInfo(int driver, audio::SoundDriverInfo* info)
{
    Record(Call("GetDriverInfo", driver));
    return m_kit.GetDriverInfo(driver, info);
}

audio::SoundResult RecordingSoundSystem::SetDriver(int driver)
{
    Record(Call("SetDriver", driver));
    return m_kit.SetDriver(driver);
}

audio::SoundResult RecordingSoundSystem::SetOutput(int outputType)
{
    Record(Call("SetOutput", outputType));
    return m_kit.SetOutput(outputType);
}

audio::SoundResult RecordingSoundSystem::SetSoftwareFormat(int sampleRate, int speakerMode, int rawSpeakers)
{
    Record(Call("SetSoftwareFormat", sampleRate, speakerMode, rawSpeakers));
    return m_kit.SetSoftwareFormat(sampleRate, speakerMode, rawSpeakers);
}

audio::SoundResult RecordingSoundSystem::SetDSPBufferSize(uint32_t bufferLength, int bufferCount)
{
    Record(Call("SetDSPBufferSize", bufferLength, bufferCount));
    return m_kit.SetDSPBufferSize(bufferLength, bufferCount);
}

// A refused attempt is noted as well, so a start-up that is retried shows "Init 32 0" twice.
audio::SoundResult RecordingSoundSystem::Init(int maxChannels, uint32_t flags)
{
    Record(Call("Init", maxChannels, flags));
    return m_kit.Init(maxChannels, flags);
}

// Comes with every step of the tests' clock, so it is kept out of the list.
audio::SoundResult RecordingSoundSystem::Update()
{
    return m_kit.Update();
}

audio::SoundResult RecordingSoundSystem::Release()
{
    Record("Release");
    return m_kit.Release();
}

audio::SoundResult RecordingSoundSystem::CreateSound(const std::string& path, uint32_t mode,
                                                     const audio::SoundCreateInfo* info, audio::SoundId* sound)
{
    // `info` may be null, and then the line ends after the mode. Otherwise the bank and the type
    // follow, as in "... bank <name> type 7", which lets a test see which sound bank a MIDI file
    // was opened with.
    if (info)
        Record(Call("CreateSound", path, mode, "bank", info->soundBankName, "type", info->suggestedType));
    else
        Record(Call("CreateSound", path, mode));
    return m_kit.CreateSound(path, mode, info, sound);
}

audio::SoundResult RecordingSoundSystem::CreateStream(const std::string& path, uint32_t mode,
                                                      const audio::SoundCreateInfo* info, audio::SoundId* sound)
{
    // `info` is passed on but not noted, so a stream's line has the same form with or without it.
    Record(Call("CreateStream", path, mode));
    return m_kit.CreateStream(path, mode, info, sound);
}

audio::SoundResult RecordingSoundSystem::ReleaseSound(audio::SoundId sound)
{
    Record("ReleaseSound");
    return m_kit.ReleaseSound(sound);
}

audio::SoundResult RecordingSoundSystem::PlaySound(audio::SoundId sound, bool paused, audio::ChannelId* channel)
{
    // Neither the sound nor the paused flag is in the line, so tests can count plays by the bare
    // name.
    Record("PlaySound");
    return m_kit.PlaySound(sound, paused, channel);
}

audio::SoundResult RecordingSoundSystem::SetLoopCount(audio::ChannelId channel, int loopCount)
{
    // The tests tell the two kinds of play apart by this value: -1 for a looping sound, 0 for one
    // that plays once.
    Record(Call("SetLoopCount", loopCount));
    return m_kit.SetLoopCount(channel, loopCount);
}

audio::SoundResult RecordingSoundSystem::SetPosition(audio::ChannelId channel, uint32_t milliseconds)
{
    Record(Call("SetPosition", milliseconds));
    return m_kit.SetPosition(channel, milliseconds);
}

audio::SoundResult RecordingSoundSystem::GetPosition(audio::ChannelId channel, uint32_t* milliseconds)
{
    return m_kit.GetPosition(channel, milliseconds);
}

audio::SoundResult RecordingSoundSystem::SetFrequency(audio::ChannelId channel, float hertz)
{
    Record(Call("SetFrequency", hertz));
    return m_kit.SetFrequency(channel, hertz);
}

audio::SoundResult RecordingSoundSystem::Stop(audio::ChannelId channel)
{
    Record("Stop");
    return m_kit.Stop(channel);
}

audio::SoundResult RecordingSoundSystem::SetPaused(audio::ChannelId channel, bool paused)
{
    // Pausing reads "SetPaused 1" and resuming "SetPaused 0".
    Record(Call("SetPaused", paused));
    return m_kit.SetPaused(channel, paused);
}

audio::SoundResult RecordingSoundSystem::SetVolume(audio::ChannelId channel, float volume)
{
    // Shows the volume that reaches the channel, after the manager's own factors: music at 0.5
    // with a start factor of 0.5 gives "SetVolume 0.25".
    Record(Call("SetVolume", volume));
    return m_kit.SetVolume(channel, volume);
}

audio::SoundResult RecordingSoundSystem::SetVolumeRamp(audio::ChannelId channel, bool ramp)
{
    Record(Call("SetVolumeRamp", ramp));
    return m_kit.SetVolumeRamp(channel, ramp);
}

// Kept out of the list because it changes nothing, and a line for it could upset the tests that
// compare the list exactly.
audio::SoundResult RecordingSoundSystem::IsPlaying(audio::ChannelId channel, bool* playing)
{
    return m_kit.IsPlaying(channel, playing);
}

audio::SoundResult RecordingSoundSystem::SetPan(audio::ChannelId channel, float pan)
{
    // The value is already on the kit's scale: a pan of -100 given to the manager is noted as
    // "SetPan -1".
    Record(Call("SetPan", pan));
    return m_kit.SetPan(channel, pan);
}

audio::SoundResult RecordingSoundSystem::GetMemoryStats(int64_t* current, int64_t* highest)
{
    return m_kit.GetMemoryStats(current, highest);
}
