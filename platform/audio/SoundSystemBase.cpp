// The backend-independent half of the sound kit.
#include "platform/audio/SoundSystemBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::audio {

namespace {

// Keeps the kit's sounds and channels by handle and checks calls before passing them to the hooks
// a backend supplies. Format settings gather in m_format until Init opens the output with them;
// sounds can then be opened and played until Release, after which Init is refused. Calls on a
// channel go through Lookup, which drops a channel whose voice has ended. Update gives each voice
// its turn and frees those that are done.
constexpr int kMaxVoices = 256;

}  // namespace

SoundResult SoundSystemBase::GetVersion(uint32_t* version)
{
    *version = ReportedVersion();
    return kSoundOk;
}

SoundResult SoundSystemBase::GetNumDrivers(int* count)
{
    *count = m_released ? 0 : static_cast<int>(Drivers().size());
    return m_released ? kSoundErrNotReady : kSoundOk;
}

SoundResult SoundSystemBase::GetDriverInfo(int driver, SoundDriverInfo* info)
{
    if (m_released)
        return kSoundErrNotReady;
    const std::vector<SoundDriverInfo> drivers = Drivers();
    if (driver < 0 || driver >= static_cast<int>(drivers.size()))
        return kSoundErrInvalidParam;
    *info = drivers[static_cast<size_t>(driver)];
    return kSoundOk;
}

SoundResult SoundSystemBase::SetDriver(int driver)
{
    // The format is read once, when Init opens the output, so this and the other format setters
    // are refused from then on. After a failed Init m_ready is still false and they work again.
    if (m_ready || m_released)
        return kSoundErrInvalidParam;
    if (driver < 0 || driver >= static_cast<int>(Drivers().size()))
        return kSoundErrInvalidParam;
    m_format.driver = driver;
    return kSoundOk;
}

SoundResult SoundSystemBase::SetOutput(int outputType)
{
    if (m_ready || m_released)
        return kSoundErrInvalidParam;
    if (outputType != kSoundOutputAuto && outputType != kSoundOutputNoSound)
        return kSoundErrInvalidParam;
    m_format.outputType = outputType;
    return kSoundOk;
}

SoundResult SoundSystemBase::SetSoftwareFormat(int sampleRate, int speakerMode, int rawSpeakers)
{
    if (m_ready || m_released)
        return kSoundErrInvalidParam;
    if (sampleRate < 8000 || sampleRate > 192000 || rawSpeakers < 0)
        return kSoundErrInvalidParam;
    m_format.sampleRate = sampleRate;
    m_format.speakerMode = speakerMode;
    return kSoundOk;
}

SoundResult SoundSystemBase::SetDSPBufferSize(uint32_t bufferLength, int bufferCount)
{
    if (m_ready || m_released)
        return kSoundErrInvalidParam;
    if (bufferLength == 0 || bufferCount < 2)
        return kSoundErrInvalidParam;
    m_format.bufferLength = bufferLength;
    m_format.bufferCount = bufferCount;
    return kSoundOk;
}

SoundResult SoundSystemBase::Init(int maxChannels, uint32_t)
{
    if (m_ready || m_released || maxChannels < 1 || maxChannels > kMaxVoices)
        return kSoundErrInvalidParam;
    // Set before OpenOutput, which receives the whole format; FreeVoice and PlaySound later use
    // the same number as the limit on voices.
    m_format.voices = maxChannels;
    const SoundResult result = OpenOutput(m_format);
    m_ready = result == kSoundOk;
    return result;
}

SoundResult SoundSystemBase::Update()
{
    if (!m_ready)
        return kSoundErrNotReady;
    UpdateOutput();
    // Handles returns a copy of the list, so freeing a channel inside the loop does not disturb
    // the walk.
    for (ChannelId id : m_channels.Handles()) {
        Channel* channel = m_channels.Get(id);
        LoadedSound* sound = m_library.Get(channel->sound);
        if (UpdateVoice(*channel, *sound))
            FreeChannel(id);
    }
    return kSoundOk;
}

SoundResult SoundSystemBase::Release()
{
    if (m_ready) {
        // Channels go first, then sounds, then the output, since stopping a voice and forgetting a
        // sound both call into the backend. m_ready has to stay true until this is done: Stop and
        // ReleaseSound do nothing without it.
        for (ChannelId id : m_channels.Handles())
            Stop(id);
        for (SoundId sound : m_library.Handles())
            ReleaseSound(sound);
        CloseOutput();
    }
    m_ready = false;
    m_released = true;
    return kSoundOk;
}

SoundResult SoundSystemBase::Open(const std::string& path, uint32_t mode, const SoundCreateInfo* info,
                                  bool asStream, SoundId* sound)
{
    *sound = kNoSoundHandle;
    if (!m_ready)
        return kSoundErrNotReady;
    SoundId opened = kNoSoundHandle;
    SoundResult result = m_library.Load(path, mode, info, asStream, &opened);
    if (result != kSoundOk)
        return result;
    // The backend may still refuse a sound that decoded well. It is then taken out of the library
    // again, which also takes its bytes off the current count, and the caller keeps the null
    // handle.
    result = PrepareSound(*m_library.Get(opened));
    if (result != kSoundOk) {
        m_library.Remove(opened);
        return result;
    }
    *sound = opened;
    return kSoundOk;
}

SoundResult SoundSystemBase::CreateSound(const std::string& path, uint32_t mode, const SoundCreateInfo* info,
                                         SoundId* sound)
{
    return Open(path, mode, info, false, sound);
}

SoundResult SoundSystemBase::CreateStream(const std::string& path, uint32_t mode, const SoundCreateInfo* info,
                                          SoundId* sound)
{
    return Open(path, mode, info, true, sound);
}

SoundResult SoundSystemBase::ReleaseSound(SoundId sound)
{
    if (!m_ready)
        return kSoundErrNotReady;
    LoadedSound* loaded = m_library.Get(sound);
    if (!loaded)
        return kSoundErrInvalidHandle;
    // A channel refers to its sound by handle, and FreeChannel uses the looked-up sound without a
    // null check. Every channel playing this sound must therefore be gone before the sound is
    // removed.
    for (ChannelId id : m_channels.Handles()) {
        if (m_channels.Get(id)->sound == sound)
            Stop(id);
    }
    ForgetSound(*loaded);
    m_library.Remove(sound);
    return kSoundOk;
}

// Works out the lowest unused voice number from the live channels, so there is no separate list to
// keep in step. With 4 voices and channels on 0 and 2, the answer is 1; with all taken it is -1,
// which PlaySound avoids by making room first.
int SoundSystemBase::FreeVoice() const
{
    std::vector<bool> busy(static_cast<size_t>(m_format.voices), false);
    for (ChannelId id : m_channels.Handles())
        busy[static_cast<size_t>(m_channels.Get(id)->voice)] = true;
    for (size_t voice = 0; voice < busy.size(); ++voice) {
        if (!busy[voice])
            return static_cast<int>(voice);
    }
    return -1;
}

SoundResult SoundSystemBase::PlaySound(SoundId sound, bool paused, ChannelId* channelOut)
{
    *channelOut = kNoSoundHandle;
    if (!m_ready)
        return kSoundErrNotReady;
    LoadedSound* loaded = m_library.Get(sound);
    if (!loaded)
        return kSoundErrInvalidHandle;
    // A stream has a single decoder and so a single voice; playing it again ends the earlier
    // playback.
    if (loaded->IsStream() && m_channels.Get(loaded->streamChannel))
        Stop(loaded->streamChannel);
    // With every voice taken, the channel that started first gives way, whether or not it is
    // paused. If channels with start orders 7, 5 and 9 fill three voices, the one with 5 is
    // stopped and its voice is reused.
    if (m_channels.Size() >= static_cast<size_t>(m_format.voices)) {
        ChannelId oldest = kNoSoundHandle;
        uint64_t oldestOrder = std::numeric_limits<uint64_t>::max();
        for (ChannelId id : m_channels.Handles()) {
            if (m_channels.Get(id)->startOrder < oldestOrder) {
                oldestOrder = m_channels.Get(id)->startOrder;
                oldest = id;
            }
        }
        Stop(oldest);
    }

    Channel channel;
    channel.sound = sound;
    channel.voice = FreeVoice();
    channel.frequency = static_cast<float>(loaded->format.sampleRate);
    channel.paused = paused;
    channel.startOrder = m_nextStartOrder++;
    // The decoder may stand anywhere after an earlier playback, so it is rewound before StartVoice
    // can read from it.
    if (loaded->IsStream() && !loaded->stream->SeekFrame(0))
        return kSoundErrBadFormat;
    const SoundResult result = StartVoice(channel, *loaded);
    if (result != kSoundOk)
        return result;
    // Added only once the voice has started. After a failure no channel holds the voice number, so
    // FreeVoice can hand it out again.
    const ChannelId id = m_channels.Add(channel);
    if (loaded->IsStream())
        loaded->streamChannel = id;
    *channelOut = id;
    return kSoundOk;
}

// Turns a handle into its channel and sound for the calls below. A voice can end between two
// Updates, so the backend is asked here as well, and an ended channel is freed at once. On any
// failure the output pointers must not be used: they may be null or point at a channel just
// removed.
SoundResult SoundSystemBase::Lookup(ChannelId id, Channel** channel, LoadedSound** sound)
{
    if (!m_ready)
        return kSoundErrNotReady;
    *channel = m_channels.Get(id);
    if (!*channel)
        return kSoundErrInvalidHandle;
    *sound = m_library.Get((*channel)->sound);
    if (VoiceEnded(**channel, **sound)) {
        FreeChannel(id);
        return kSoundErrInvalidHandle;
    }
    return kSoundOk;
}

void SoundSystemBase::FreeChannel(ChannelId id)
{
    Channel* channel = m_channels.Get(id);
    LoadedSound* sound = m_library.Get(channel->sound);
    // The backend needs the channel's data to stop the voice, so the channel is removed last. The
    // id must be a live one.
    StopVoice(*channel, *sound);
    if (sound->streamChannel == id)
        sound->streamChannel = kNoSoundHandle;
    m_channels.Remove(id);
}

SoundResult SoundSystemBase::Stop(ChannelId id)
{
    Channel* channel = nullptr;
    LoadedSound* sound = nullptr;
    const SoundResult result = Lookup(id, &channel, &sound);
    if (result == kSoundOk)
        FreeChannel(id);
    return result;
}

// Shared path of the single-value setters: the value is stored in the channel first, then
// ApplySetting tells the backend which setting changed, so it can read the new value from the
// channel.
SoundResult SoundSystemBase::Set(ChannelId id, ChannelSetting setting, void (*apply)(Channel&, float), float value)
{
    Channel* channel = nullptr;
    LoadedSound* sound = nullptr;
    const SoundResult result = Lookup(id, &channel, &sound);
    if (result != kSoundOk)
        return result;
    apply(*channel, value);
    ApplySetting(*channel, *sound, setting);
    return kSoundOk;
}

SoundResult SoundSystemBase::SetLoopCount(ChannelId id, int loopCount)
{
    if (loopCount < -1)
        return kSoundErrInvalidParam;
    Channel* channel = nullptr;
    LoadedSound* sound = nullptr;
    const SoundResult result = Lookup(id, &channel, &sound);
    if (result != kSoundOk)
        return result;
    // A sound opened without the loop mode keeps 0 whatever count is asked for.
    channel->loopsLeft = sound->Loops() ? loopCount : 0;
    ApplySetting(*channel, *sound, ChannelSetting::kLoop);
    return kSoundOk;
}

SoundResult SoundSystemBase::SetPosition(ChannelId id, uint32_t milliseconds)
{
    Channel* channel = nullptr;
    LoadedSound* sound = nullptr;
    const SoundResult result = Lookup(id, &channel, &sound);
    if (result != kSoundOk)
        return result;
    // Multiplied in 64 bits, as 32 would overflow after about 97 seconds at 44100 Hz. 1500 ms at
    // that rate gives frame 66150.
    const int64_t frame = int64_t{milliseconds} * sound->format.sampleRate / 1000;
    // An unknown length (-1) skips the check. The minimum of 1 lets position 0 through even for a
    // length of zero.
    if (sound->format.lengthFrames >= 0 && frame >= std::max<int64_t>(sound->format.lengthFrames, 1))
        return kSoundErrInvalidParam;
    return SeekVoice(*channel, *sound, frame);
}

SoundResult SoundSystemBase::GetPosition(ChannelId id, uint32_t* milliseconds)
{
    *milliseconds = 0;
    Channel* channel = nullptr;
    LoadedSound* sound = nullptr;
    const SoundResult result = Lookup(id, &channel, &sound);
    if (result != kSoundOk)
        return result;
    // Half the rate is added to round to the nearest millisecond, because SetPosition rounds down.
    // At 44100 Hz, 1 ms seeks to frame 44, and (44000 + 22050) / 44100 gives 1 again; without the
    // half it would read 0.
    const int64_t rate = sound->format.sampleRate;
    *milliseconds = static_cast<uint32_t>((VoicePosition(*channel, *sound) * 1000 + rate / 2) / rate);
    return kSoundOk;
}

SoundResult SoundSystemBase::SetFrequency(ChannelId id, float hertz)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(hertz > 0.0f) || !std::isfinite(hertz))
        return kSoundErrInvalidParam;
    return Set(id, ChannelSetting::kFrequency, [](Channel& c, float v) { c.frequency = v; }, hertz);
}

SoundResult SoundSystemBase::SetPaused(ChannelId id, bool paused)
{
    // Set carries one float, so the flag travels as 1 or 0 and is turned back by the comparison.
    return Set(id, ChannelSetting::kPaused, [](Channel& c, float v) { c.paused = v != 0.0f; }, paused ? 1.0f : 0.0f);
}

SoundResult SoundSystemBase::SetVolume(ChannelId id, float volume)
{
    if (!std::isfinite(volume))
        return kSoundErrInvalidParam;
    // Negative volumes become silence; there is no upper limit here.
    return Set(id, ChannelSetting::kVolume, [](Channel& c, float v) { c.volume = v; }, std::max(volume, 0.0f));
}

SoundResult SoundSystemBase::SetVolumeRamp(ChannelId id, bool ramp)
{
    Channel* channel = nullptr;
    LoadedSound* sound = nullptr;
    const SoundResult result = Lookup(id, &channel, &sound);
    if (result == kSoundOk)
        channel->volumeRamp = ramp;
    return result;
}

SoundResult SoundSystemBase::IsPlaying(ChannelId id, bool* playing)
{
    *playing = false;
    Channel* channel = nullptr;
    LoadedSound* sound = nullptr;
    const SoundResult result = Lookup(id, &channel, &sound);
    // An ended or unknown channel is a normal answer, not an error: the call succeeds with playing
    // false. A system that is not ready still reports its error.
    if (result == kSoundErrInvalidHandle)
        return kSoundOk;
    *playing = result == kSoundOk;
    return result;
}

SoundResult SoundSystemBase::SetPan(ChannelId id, float pan)
{
    // Checked before the clamp, which would let NaN through. Infinities are refused too, while a
    // finite 3.0 becomes 1.0.
    if (!std::isfinite(pan))
        return kSoundErrInvalidParam;
    return Set(id, ChannelSetting::kPan, [](Channel& c, float v) { c.pan = v; }, std::clamp(pan, -1.0f, 1.0f));
}

SoundResult SoundSystemBase::GetMemoryStats(int64_t* current, int64_t* highest)
{
    *current = m_library.CurrentBytes();
    *highest = m_library.HighestBytes();
    return kSoundOk;
}

}  // namespace platform::audio
