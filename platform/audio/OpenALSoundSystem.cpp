// The sound kit's OpenAL Soft backend.
#include "platform/audio/OpenALSoundSystem.h"

#include "platform/system/IDebugOutput.h"
#include "platform/system/SystemServices.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace platform::audio {

namespace {

// Plays each voice through one OpenAL source, made when the output opens. A whole sound sits in a
// single buffer that PrepareSound uploads and StartVoice attaches; a stream cycles a fixed set of
// buffers between voice.idle and voice.queued, which RefillStream tops up as the source plays.
// UpdateVoice drives that refill and the loop counting, so it must be called often enough that a
// queue does not run dry. RefillStream, SourceState and ClearQueue rely on their caller to have
// made the context current, and a buffer leaves its source before it is refilled or deleted.
constexpr int kDefaultRate = 44100;

ALenum BufferFormat(const SoundFormat& format)
{
    return format.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// ALSA, which OpenAL Soft tries for output, prints each failed step to the standard error on its own
// (about ten lines on a machine without a sound card). Its text goes to the debugger output instead.
__attribute__((format(printf, 5, 6))) void WriteAlsaMessage(const char* file, int line, const char* function,
                                                            int error, const char* format, ...)
{
    char text[1024];
    int length = std::snprintf(text, sizeof(text), "ALSA lib %s:%d:(%s) ", file, line, function);
    va_list args;
    va_start(args, format);
    if (length >= 0 && static_cast<size_t>(length) < sizeof(text))
        length += std::vsnprintf(text + length, sizeof(text) - static_cast<size_t>(length), format, args);
    va_end(args);
    // vsnprintf returns the length the full text would have had, so after a cut message length
    // passes the buffer size and this check leaves the error suffix out.
    if (error != 0 && length >= 0 && static_cast<size_t>(length) < sizeof(text))
        std::snprintf(text + length, sizeof(text) - static_cast<size_t>(length), ": %s", snd_strerror(error));
    platform::IDebugOutput& output = *platform::GetSystemServices().debugOutput;
    output.Write(text);
    output.Write("\n");
}

// Before the first OpenAL call that may reach ALSA.
void RouteAlsaMessages()
{
    static std::once_flag routed;
    std::call_once(routed, [] { snd_lib_error_set_handler(&WriteAlsaMessage); });
}

std::vector<std::string> ListDeviceNames()
{
    RouteAlsaMessages();
    const bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
    const ALCchar* list = alcGetString(nullptr, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    std::vector<std::string> names;
    for (const ALCchar* name = list; name && *name; name += std::strlen(name) + 1)
        names.emplace_back(name);
    return names;
}

}  // namespace

OpenALSoundSystem::~OpenALSoundSystem()
{
    // Called here and not left to a base destructor, where virtual calls would no longer reach
    // this class's overrides. The device is closed after it, since OpenAL does not close a device
    // that still has a context.
    Release();
    if (m_device)
        alcCloseDevice(m_device);
}

bool OpenALSoundSystem::CanOpenOutput()
{
    RouteAlsaMessages();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return false;
    alcCloseDevice(device);
    return true;
}

void OpenALSoundSystem::MakeCurrent()
{
    if (m_context && alcGetCurrentContext() != m_context)
        alcMakeContextCurrent(m_context);
}

// Keeps a device already open for the same driver, so a retry with another format does not reopen
// it. A driver outside the listed names, which is any driver while the list is empty, opens the
// default device; after a failure m_deviceDriver is -1.
bool OpenALSoundSystem::OpenDevice(int driver)
{
    if (m_device && m_deviceDriver == driver)
        return true;
    if (m_device)
        alcCloseDevice(m_device);
    RouteAlsaMessages();
    const bool listed = driver >= 0 && driver < static_cast<int>(m_driverNames.size());
    m_device = alcOpenDevice(listed ? m_driverNames[static_cast<size_t>(driver)].c_str() : nullptr);
    m_deviceDriver = m_device ? driver : -1;
    return m_device != nullptr;
}

std::vector<SoundDriverInfo> OpenALSoundSystem::Drivers()
{
    if (!m_driversListed) {
        m_driverNames = ListDeviceNames();
        m_driversListed = true;
        // The first device is the one the program uses; opening it now tells its real mixing rate.
        if (!m_driverNames.empty())
            OpenDevice(0);
    }
    std::vector<SoundDriverInfo> drivers;
    for (const std::string& name : m_driverNames) {
        SoundDriverInfo info;
        info.name = name;
        info.systemRate = kDefaultRate;
        drivers.push_back(info);
    }
    // The device's own mixing rate is known only once it is open.
    if (m_device && m_deviceDriver >= 0 && m_deviceDriver < static_cast<int>(drivers.size())) {
        ALCint rate = 0;
        alcGetIntegerv(m_device, ALC_FREQUENCY, 1, &rate);
        if (rate > 0)
            drivers[size_t(m_deviceDriver)].systemRate = rate;
    }
    return drivers;
}

SoundResult OpenALSoundSystem::OpenOutput(const OutputFormat& format)
{
    if (format.outputType == kSoundOutputNoSound || !OpenDevice(format.driver))
        return kSoundErrOutput;
    std::vector<ALCint> attributes;
    if (format.sampleRate > 0)
        attributes.insert(attributes.end(), {ALC_FREQUENCY, format.sampleRate});
    // The refresh is in mixes per second: 48000 Hz with 1024 frames gives 46. The lower bound of 1
    // covers buffers longer than a second.
    if (format.sampleRate > 0 && format.bufferLength > 0)
        attributes.insert(attributes.end(),
                          {ALC_REFRESH, std::max(1, format.sampleRate / static_cast<int>(format.bufferLength))});
    // A voice may be given a mono or a stereo sound, so both kinds are requested for the full
    // count; the final 0 ends the list.
    attributes.insert(attributes.end(), {ALC_MONO_SOURCES, format.voices, ALC_STEREO_SOURCES, format.voices, 0});
    m_context = alcCreateContext(m_device, attributes.data());
    if (!m_context)
        return kSoundErrCreateBuffer;
    alcMakeContextCurrent(m_context);
    alDistanceModel(AL_NONE);
    m_spatialize = alIsExtensionPresent("AL_SOFT_source_spatialize") == AL_TRUE;

    m_voices.assign(static_cast<size_t>(format.voices), Voice{});
    std::vector<ALuint> sources(m_voices.size());
    alGetError();
    alGenSources(static_cast<ALsizei>(sources.size()), sources.data());
    if (alGetError() != AL_NO_ERROR) {
        m_voices.clear();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        m_context = nullptr;
        return kSoundErrCreateBuffer;
    }
    for (size_t i = 0; i < sources.size(); ++i) {
        m_voices[i].source = sources[i];
        alSourcei(sources[i], AL_SOURCE_RELATIVE, AL_TRUE);
        // OpenAL normally plays stereo buffers without regard to the source's position; with this
        // extension panning reaches them too.
        if (m_spatialize)
            alSourcei(sources[i], AL_SOURCE_SPATIALIZE_SOFT, AL_TRUE);
    }
    return kSoundOk;
}

void OpenALSoundSystem::CloseOutput()
{
    MakeCurrent();
    for (Voice& voice : m_voices) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        // Moves the queued buffers into voice.idle, so the one delete call below frees all of the
        // voice's stream buffers. The source has to let them go first, as OpenAL refuses to delete
        // a buffer still attached to a source.
        ClearQueue(voice);
        alDeleteSources(1, &voice.source);
        alDeleteBuffers(static_cast<ALsizei>(voice.idle.size()), voice.idle.data());
    }
    m_voices.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    m_context = nullptr;
}

SoundResult OpenALSoundSystem::PrepareSound(LoadedSound& sound)
{
    if (sound.IsStream())
        return kSoundOk;
    MakeCurrent();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, BufferFormat(sound.format), sound.samples.data(),
                 static_cast<ALsizei>(sound.samples.size() * sizeof(int16_t)), sound.format.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return kSoundErrOutput;
    }
    sound.outputBuffer = buffer;
    // OpenAL holds the samples now; the count of bytes stays, as they are still held.
    std::vector<int16_t>().swap(sound.samples);
    return kSoundOk;
}

void OpenALSoundSystem::ForgetSound(LoadedSound& sound)
{
    if (!sound.outputBuffer)
        return;
    MakeCurrent();
    alDeleteBuffers(1, &sound.outputBuffer);
    sound.outputBuffer = 0;
}

int OpenALSoundSystem::SourceState(const Voice& voice)
{
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    return state;
}

// Changes only the bookkeeping. The caller must already have stopped the source and set its
// AL_BUFFER to 0, which empties the OpenAL queue; without that, buffers counted as idle would be
// refilled while still queued.
void OpenALSoundSystem::ClearQueue(Voice& voice)
{
    for (const QueuedBuffer& queued : voice.queued)
        voice.idle.push_back(queued.buffer);
    voice.queued.clear();
}

SoundResult OpenALSoundSystem::StartVoice(Channel& channel, LoadedSound& sound)
{
    MakeCurrent();
    Voice& voice = VoiceOf(channel);
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    ClearQueue(voice);
    // A source serves one sound after another, so whatever the last one set is put back. A z of -1
    // is straight ahead, the same centre that ApplySetting gives for pan 0.
    alSourcef(voice.source, AL_GAIN, 1.0f);
    alSourcef(voice.source, AL_PITCH, 1.0f);
    alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, -1.0f);
    alSourcei(voice.source, AL_LOOPING, AL_FALSE);
    voice.lastOffset = 0;
    if (sound.IsStream()) {
        if (voice.idle.empty()) {
            voice.idle.resize(kStreamBufferCount);
            alGenBuffers(static_cast<ALsizei>(kStreamBufferCount), voice.idle.data());
        }
        // Frame counting starts at 0 without a seek, so the decoder has to stand at its beginning
        // when StartVoice is called.
        voice.decodeFrame = 0;
        voice.decodeDone = false;
        RefillStream(channel, sound, voice);
        if (voice.queued.empty())
            return kSoundErrBadFormat;
    } else {
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(sound.outputBuffer));
    }
    if (!channel.paused)
        alSourcePlay(voice.source);
    return kSoundOk;
}

void OpenALSoundSystem::StopVoice(const Channel& channel, LoadedSound&)
{
    MakeCurrent();
    Voice& voice = VoiceOf(channel);
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    ClearQueue(voice);
}

void OpenALSoundSystem::ApplySetting(Channel& channel, LoadedSound& sound, ChannelSetting setting)
{
    MakeCurrent();
    Voice& voice = VoiceOf(channel);
    switch (setting) {
    case ChannelSetting::kLoop:
        if (!sound.IsStream()) {
            // Any non-zero count, -1 included, lets the source repeat by itself; UpdateVoice
            // counts the passes and switches this off for the last one.
            alSourcei(voice.source, AL_LOOPING, channel.loopsLeft != 0 ? AL_TRUE : AL_FALSE);
        } else if (channel.loopsLeft != 0 && voice.decodeDone && sound.stream->SeekFrame(0)) {
            voice.decodeDone = false;
            voice.decodeFrame = 0;
            RefillStream(channel, sound, voice);
        }
        break;
    case ChannelSetting::kFrequency:
        alSourcef(voice.source, AL_PITCH, channel.frequency / static_cast<float>(sound.format.sampleRate));
        break;
    case ChannelSetting::kVolume:
        alSourcef(voice.source, AL_GAIN, channel.volume);
        break;
    // Puts the source on a unit half circle in front of the listener: pan 0.6 gives x 0.6 and z
    // -0.8. Pan must stay within -1 to 1, as beyond that the square root has no real value.
    case ChannelSetting::kPan:
        // Distance plays no part (no distance model), so only the direction matters.
        alSource3f(voice.source, AL_POSITION, channel.pan, 0.0f, -std::sqrt(1.0f - channel.pan * channel.pan));
        break;
    case ChannelSetting::kPaused:
        if (channel.paused)
            alSourcePause(voice.source);
        else if (SourceState(voice) != AL_PLAYING && !(sound.IsStream() && voice.queued.empty()))
            alSourcePlay(voice.source);
        break;
    }
}

int64_t OpenALSoundSystem::VoicePosition(const Channel& channel, LoadedSound& sound)
{
    MakeCurrent();
    Voice& voice = VoiceOf(channel);
    ALint offset = 0;
    alGetSourcei(voice.source, AL_SAMPLE_OFFSET, &offset);
    if (!sound.IsStream())
        return offset;
    // The offset counts from the first buffer still queued, played ones included.
    int64_t left = offset;
    // With two queued buffers of 4096 frames that begin at frames 8192 and 12288, an offset of
    // 5000 skips the first and gives 12288 + 904 = 13192. Each entry carries its own firstFrame
    // because a new pass may begin between two buffers. With the offset past them all, the next
    // frame to decode is the answer.
    for (const QueuedBuffer& queued : voice.queued) {
        if (left < queued.frames)
            return queued.firstFrame + left;
        left -= queued.frames;
    }
    return voice.decodeFrame;
}

SoundResult OpenALSoundSystem::SeekVoice(Channel& channel, LoadedSound& sound, int64_t frame)
{
    MakeCurrent();
    Voice& voice = VoiceOf(channel);
    if (!sound.IsStream()) {
        alSourcei(voice.source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
        // Moved along with the offset, or a seek backwards would look to UpdateVoice like a
        // finished pass and use up a loop.
        voice.lastOffset = frame;
        return kSoundOk;
    }
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    ClearQueue(voice);
    if (!sound.stream->SeekFrame(frame))
        return kSoundErrInvalidParam;
    voice.decodeFrame = frame;
    voice.decodeDone = false;
    RefillStream(channel, sound, voice);
    if (!channel.paused)
        alSourcePlay(voice.source);
    return kSoundOk;
}

void OpenALSoundSystem::RefillStream(Channel& channel, LoadedSound& sound, Voice& voice)
{
    ALint processed = 0;
    alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed && !voice.queued.empty(); ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(voice.source, 1, &buffer);
        voice.queued.pop_front();
        voice.idle.push_back(buffer);
    }

    const size_t perFrame = static_cast<size_t>(sound.format.channels);
    m_decodeBuffer.resize(kStreamBufferFrames * perFrame);
    ISoundDecoder& decoder = *sound.stream;
    while (!voice.idle.empty() && !voice.decodeDone) {
        const size_t read = decoder.Read(m_decodeBuffer.data(), kStreamBufferFrames);
        if (read > 0) {
            const ALuint buffer = voice.idle.back();
            voice.idle.pop_back();
            alBufferData(buffer, BufferFormat(sound.format), m_decodeBuffer.data(),
                         static_cast<ALsizei>(read * perFrame * sizeof(int16_t)), sound.format.sampleRate);
            alSourceQueueBuffers(voice.source, 1, &buffer);
            voice.queued.push_back({buffer, voice.decodeFrame, static_cast<int64_t>(read)});
            voice.decodeFrame += static_cast<int64_t>(read);
        }
        if (read == kStreamBufferFrames)
            continue;
        // The end of the piece: start it again for another pass, or let the queue play out.
        if (channel.loopsLeft == 0 || voice.decodeFrame == 0 || !decoder.SeekFrame(0)) {
            // decodeFrame still at 0 after a read means the pass held no frames, so an empty sound
            // set to repeat stops here and does not loop for ever.
            voice.decodeDone = true;
            break;
        }
        // The count falls when the next pass begins to be decoded, which is before it is heard; -1
        // is left alone and repeats without end.
        if (channel.loopsLeft > 0)
            --channel.loopsLeft;
        voice.decodeFrame = 0;
    }
}

bool OpenALSoundSystem::UpdateVoice(Channel& channel, LoadedSound& sound)
{
    MakeCurrent();
    Voice& voice = VoiceOf(channel);
    if (!sound.IsStream()) {
        if (channel.loopsLeft > 0) {
            ALint offset = 0;
            alGetSourcei(voice.source, AL_SAMPLE_OFFSET, &offset);
            // During play the offset falls only when the source wraps: 40000 and then 300 is one
            // finished pass. If that takes loopsLeft from 1 to 0, looping goes off and the pass
            // now playing is the last.
            if (offset < voice.lastOffset && --channel.loopsLeft == 0)
                alSourcei(voice.source, AL_LOOPING, AL_FALSE);
            voice.lastOffset = offset;
        }
        return SourceState(voice) == AL_STOPPED;
    }
    // Refilling comes first because it takes played buffers off the queue, which the restart below
    // would otherwise play again. decodeDone alone is not the end, as buffers decoded earlier may
    // still be sounding.
    RefillStream(channel, sound, voice);
    if (voice.queued.empty() && voice.decodeDone)
        return true;
    // A queue that ran dry before it was refilled stops the source; it carries on where it was.
    if (SourceState(voice) == AL_STOPPED && !channel.paused)
        alSourcePlay(voice.source);
    return false;
}

bool OpenALSoundSystem::VoiceEnded(const Channel& channel, LoadedSound& sound)
{
    MakeCurrent();
    Voice& voice = VoiceOf(channel);
    if (SourceState(voice) != AL_STOPPED)
        return false;
    // A stopped source proves the end only for a whole sound. A stream also stops when its queue
    // runs dry, and decodeDone tells the two apart.
    return !sound.IsStream() || voice.decodeDone;
}

}  // namespace platform::audio
