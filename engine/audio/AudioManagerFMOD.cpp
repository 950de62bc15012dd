// The audio manager's backend over the sound kit.
#include "engine/audio/AudioManagerFMOD.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/util/FileNameUtils.h"
#include "engine/util/TextUtils.h"

#include <algorithm>
#include <limits>

namespace audio = platform::audio;

// Plays files through a sound system made at Init and keeps a record for each file it tried to
// open, in a list with the oldest first and a map from file name to list position. Play finds or
// preloads the record, starts a voice and notes it there, so eviction and cache clearing can tell
// which records are still heard. Music has a single voice in musicChannel, while musicFile and
// musicLooping outlive that voice so the track can be started again. List and map must change
// together, as EraseCachedSound and the end of Preload do.
static_assert(sizeof(SoundChannel) == sizeof(audio::ChannelId), "a voice handle must fit a SoundChannel");

namespace {

// Normal looping allowed (the loop count decides at play time) and low memory use.
constexpr uint32_t kOpenMode = audio::kSoundModeLoopNormal | audio::kSoundModeLowMemory;
constexpr int kFallbackRate = 48000;
// Ten buffers of 1024 samples make 10240, about 213 ms of sound at 48000 Hz.
constexpr uint32_t kDSPBufferLength = 1024;
constexpr int kDSPBufferCount = 10;

audio::ChannelId Voice(SoundChannel channel)
{
    return static_cast<audio::ChannelId>(channel);
}

}  // namespace

AudioManagerFMOD::AudioManagerFMOD(SoundSystemFactory factory) : factory(std::move(factory)) {}

AudioManagerFMOD::~AudioManagerFMOD()
{
    // Inside a destructor this resolves to this class's own Kill; after an earlier Kill the system
    // is null and it returns at once.
    Kill();
}

AudioManagerFMOD::SoundSystemFactory AudioManagerFMOD::DefaultFactory()
{
    return [] { return audio::CreateSoundSystem(audio::SoundBackend::kAuto); };
}

bool AudioManagerFMOD::Check(audio::SoundResult result)
{
    if (result == audio::kSoundOk)
        return true;
    LogMessage("FMOD error! (%d) %s\n", result, audio::SoundResultText(result));
    return false;
}

bool AudioManagerFMOD::Init()
{
    system = factory ? factory() : nullptr;
    if (!system)
        return false;

    uint32_t version = 0;
    Check(system->GetVersion(&version));
    if (version < kRequiredVersion) {
        LogMessage("Error! You are using an old version of FMOD %08x.  This program requires %08x\n", version,
                   kRequiredVersion);
        return false;
    }

    int drivers = 0;
    Check(system->GetNumDrivers(&drivers));
    // Without an output device the sound system is set to silent output; otherwise driver 0
    // supplies the sample rate and speaker mode. FMOD takes these settings before its Init, hence
    // the order.
    if (drivers == 0) {
        Check(system->SetOutput(audio::kSoundOutputNoSound));
    } else {
        audio::SoundDriverInfo info;
        Check(system->GetDriverInfo(0, &info));
        Check(system->SetDriver(0));
        Check(system->SetSoftwareFormat(info.systemRate, info.speakerMode, 0));
        Check(system->SetDSPBufferSize(kDSPBufferLength, kDSPBufferCount));
    }

    audio::SoundResult result = system->Init(kChannelCount, 0);
    // When no buffer can be made in the driver's own format, one more try follows in stereo at
    // 48000 Hz. Other failures go straight to the check below, which logs them.
    if (result == audio::kSoundErrCreateBuffer) {
        Check(system->SetSoftwareFormat(kFallbackRate, audio::kSpeakerModeStereo, 0));
        result = system->Init(kChannelCount, 0);
    }
    Check(result);
    return true;
}

void AudioManagerFMOD::Kill()
{
    if (!system)
        return;
    // Sounds are released through the system, so the cache has to be emptied before the system
    // goes. With all three flags true no record is kept.
    ClearSoundCache(true, true, 0, 100, true);
    Check(system->Release());
    system.reset();
    musicChannel = kNoSoundChannel;
}

void AudioManagerFMOD::Update()
{
    if (system)
        Check(system->Update());
}

int AudioManagerFMOD::GetMemoryInUse()
{
    if (!system)
        return 0;
    int64_t current = 0;
    int64_t highest = 0;
    Check(system->GetMemoryStats(&current, &highest));
    // Clamped so that a large count does not wrap: 3221225472 bytes are reported as 2147483647.
    return static_cast<int>(std::min<int64_t>(current, std::numeric_limits<int>::max()));
}

CachedSound* AudioManagerFMOD::FindCachedSound(const std::string& fileName)
{
    const auto found = soundIndex.find(fileName);
    return found == soundIndex.end() ? nullptr : &*found->second;
}

void AudioManagerFMOD::EraseCachedSound(std::list<CachedSound>::iterator record)
{
    // A record without a handle is counted in failedSoundCount, so dropping it lowers the count;
    // the others hold a handle to release. The index entry goes before the list node because its
    // key is read from the record. Erasing a list node leaves iterators to the other nodes valid,
    // so the rest of the index still holds.
    if (record->sound == audio::kNoSoundHandle)
        --failedSoundCount;
    else if (system)
        Check(system->ReleaseSound(record->sound));
    soundIndex.erase(record->fileName);
    soundCache.erase(record);
}

bool AudioManagerFMOD::RemoveCachedSound(const std::string& fileName)
{
    const auto found = soundIndex.find(fileName);
    if (found == soundIndex.end())
        return false;
    EraseCachedSound(found->second);
    return true;
}

void AudioManagerFMOD::NoteChannel(CachedSound* record, SoundChannel channel)
{
    record->lastChannel = channel;
    // Ended voices go before the new one is added, which keeps the collection from growing with
    // each play of a repeated effect. Channel 0 is not listed, though lastChannel does take it.
    std::erase_if(record->channels, [this](SoundChannel voice) { return !IsChannelPlaying(voice); });
    if (channel != kNoSoundChannel)
        record->channels.push_back(channel);
}

bool AudioManagerFMOD::IsAnyChannelPlaying(const CachedSound& record)
{
    return std::any_of(record.channels.begin(), record.channels.end(),
                       [this](SoundChannel voice) { return IsChannelPlaying(voice); });
}

bool AudioManagerFMOD::EvictOldestSound(bool failedOnly)
{
    // New records join at the back and playing one does not move it, so the walk from the front
    // finds the oldest by opening, not by last use.
    for (auto it = soundCache.begin(); it != soundCache.end(); ++it) {
        const bool spare = failedOnly ? it->sound == audio::kNoSoundHandle
                                      : it->fileName != musicFile && !IsAnyChannelPlaying(*it);
        if (spare) {
            EraseCachedSound(it);
            return true;
        }
    }
    return false;
}

SoundChannel AudioManagerFMOD::Play(std::string fileName, bool looping, bool isMusic, bool addProgramFolder,
                                    bool forceStream)
{
    if (!soundEnabled || !system)
        return kNoSoundChannel;
    // The request is kept although music is off, so that SetMusicEnabled(true) can start the
    // latest track asked for.
    if (isMusic && !musicEnabled) {
        musicLooping = looping;
        musicFile = fileName;
        return kNoSoundChannel;
    }
    if (isMusic) {
        // Asking again for the looping track that already has a voice leaves it running; a track
        // that does not loop is stopped and starts over.
        if (musicLooping == looping && musicFile == fileName && musicLooping && musicChannel != kNoSoundChannel)
            return musicChannel;
        // With streamMusic off this erases the record of musicFile, so it has to run before the
        // lookup below takes a pointer into the cache.
        StopMusic();
    }

    CachedSound* cached = FindCachedSound(fileName);
    if (!cached) {
        Preload(fileName, looping, isMusic, addProgramFolder, forceStream);
        cached = FindCachedSound(fileName);
    }
    if (!cached) {
        LogError("Unable to cache sound %s", fileName.c_str());
        return kNoSoundChannel;
    }
    // Its open failed and was logged once; there is nothing to play.
    if (cached->sound == audio::kNoSoundHandle)
        return kNoSoundChannel;

    if (isMusic) {
        if (musicVolume <= 0.0f) {
            // Nothing is heard at this volume; the request is remembered for when music comes back.
            musicLooping = looping;
            musicFile = fileName;
            return kNoSoundChannel;
        }
        audio::ChannelId voice = audio::kNoSoundHandle;
        Check(system->PlaySound(cached->sound, false, &voice));
        musicChannel = static_cast<SoundChannel>(voice);
        // A loop count of -1 repeats without end and 0 plays once. Files are opened in a looping
        // mode, so the one-shot case must set its count too.
        if (musicChannel != kNoSoundChannel && looping) {
            system->SetLoopCount(voice, -1);
            system->SetPosition(voice, 0);
        } else if (musicChannel != kNoSoundChannel) {
            system->SetLoopCount(voice, 0);
        }
        if (musicChannel != kNoSoundChannel)
            system->SetVolumeRamp(voice, false);
        lastMusicChannel = musicChannel;
        musicLooping = looping;
        musicFile = fileName;
        NoteChannel(cached, musicChannel);
        // Needs musicFile already updated, because IsStartMusic goes by that name: with volume 0.8
        // and startMusicFactor 0.5 the start music is set to 0.4, another track to 0.8.
        SetMusicVolume(musicVolume);
        return musicChannel;
    }

    if (effectsVolume <= 0.0f) {
        // The opened sound stays cached; noting channel 0 clears ended voices from the record and
        // adds none.
        NoteChannel(cached, kNoSoundChannel);
        return kNoSoundChannel;
    }
    audio::ChannelId voice = audio::kNoSoundHandle;
    Check(system->PlaySound(cached->sound, false, &voice));
    const SoundChannel channel = static_cast<SoundChannel>(voice);
    if (channel != kNoSoundChannel) {
        system->SetLoopCount(voice, looping ? -1 : 0);
        system->SetVolumeRamp(voice, false);
        if (effectsVolume != 1.0f)
            SetChannelVolume(channel, effectsVolume);
    }
    NoteChannel(cached, channel);
    return channel;
}

void AudioManagerFMOD::Preload(std::string fileName, bool looping, bool isMusic, bool addProgramFolder,
                               bool forceStream)
{
    if (!system || (isMusic && !musicEnabled))
        return;
    bool stream = forceStream;
    if (isMusic) {
        // Set ahead of the cache lookup, so it names the track even when the file is already open,
        // and ahead of eviction, which spares the record of that name.
        musicFile = fileName;
        stream = forceStream || streamMusic;
    }
    if (FindCachedSound(fileName))
        return;

    CachedSound record;
    record.fileName = fileName;
    // Fixed by the first open: a later Play with another looping value finds the record and leaves
    // this flag alone, and ClearSoundCache decides by it.
    record.looping = looping;
    const std::string path = addProgramFolder ? GetBaseAppPath() + fileName : fileName;
    audio::SoundResult result;
    if (ToLowerCaseString(GetFileExtension(fileName)) == "mid") {
        audio::SoundCreateInfo info;
        if (!midiSoundBank.empty())
            info.soundBankName = GetBaseAppPath() + midiSoundBank;
        info.suggestedType = audio::kSoundTypeMidi;
        LogMessage("Loading %s", (GetBaseAppPath() + midiSoundBank).c_str());
        result = system->CreateSound(path, kOpenMode, &info, &record.sound);
    } else if (stream) {
        result = system->CreateStream(path, kOpenMode, nullptr, &record.sound);
    } else {
        result = system->CreateSound(path, kOpenMode, nullptr, &record.sound);
    }
    // Logged here rather than through Check, so that the line carries the path and the limiter can
    // hold back repeats for the same name.
    if (result != audio::kSoundOk && openFailureLog.Allow(std::string_view(fileName), GetTick(TIMER_SYSTEM)))
        LogMessage("FMOD error! (%d) %s (%s)\n", result, audio::SoundResultText(result), path.c_str());
    // Room is made before the new record joins, so it cannot be the one evicted. With 64 failures
    // held, another failure first pushes out the oldest of them. At 512 records the oldest unused
    // one goes, else the oldest failure; when neither can be spared, the cache grows past the
    // limit.
    const bool failed = record.sound == audio::kNoSoundHandle;
    if (failed && failedSoundCount >= kMaxFailedSounds)
        EvictOldestSound(true);
    if (soundCache.size() >= kMaxCachedSounds && !EvictOldestSound(false))
        EvictOldestSound(true);
    failedSoundCount += failed;
    soundCache.push_back(std::move(record));
    soundIndex.emplace(fileName, std::prev(soundCache.end()));
}

void AudioManagerFMOD::ClearSoundCache(bool killMusic, bool killLooping, int, int, bool killPlaying)
{
    LogMessage("Killing sound cache");
    for (auto it = soundCache.begin(); it != soundCache.end();) {
        const bool keep = (!killLooping && it->looping) ||
                          (!killPlaying && IsAnyChannelPlaying(*it)) ||
                          (!killMusic && it->fileName == musicFile);
        if (keep) {
            ++it;
            continue;
        }
        // The iterator steps on before the erase, which invalidates the old position.
        EraseCachedSound(it++);
    }
    if (killMusic)
        StopMusic();
}

void AudioManagerFMOD::StopMusic()
{
    // The name in musicFile stays, so the track can be started again later. With streamMusic off
    // the opened file is released as well, and the next Play opens it anew.
    StopChannel(GetMusicChannel());
    if (!streamMusic)
        RemoveCachedSound(musicFile);
}

void AudioManagerFMOD::StopChannel(SoundChannel channel)
{
    if (!system || channel == kNoSoundChannel)
        return;
    system->Stop(Voice(channel));
    // Whichever caller stops the music's voice, musicChannel has to fall back to none, or Play
    // would take a looping track as still running.
    if (channel == musicChannel)
        musicChannel = kNoSoundChannel;
}

void AudioManagerFMOD::SetMusicEnabled(bool enabled)
{
    if (enabled == musicEnabled)
        return;
    // Changed before Play is called, which would otherwise just store the request and return.
    // Switching off stops the voice but leaves the record cached, even with streamMusic off.
    musicEnabled = enabled;
    if (enabled && !musicFile.empty() && system)
        Play(musicFile, musicLooping, true, true, false);
    else if (!enabled && system)
        StopChannel(GetMusicChannel());
}

void AudioManagerFMOD::SetMusicVolume(float volume)
{
    musicVolume = volume;
    if (musicChannel != kNoSoundChannel && system)
        system->SetVolume(Voice(musicChannel), IsStartMusic() ? volume * startMusicFactor : volume);
}

void AudioManagerFMOD::PauseMusic()
{
    if (musicChannel != kNoSoundChannel && system)
        system->SetPaused(Voice(musicChannel), true);
}

void AudioManagerFMOD::ResumeMusic()
{
    if (musicChannel != kNoSoundChannel && system)
        system->SetPaused(Voice(musicChannel), false);
}

void AudioManagerFMOD::SetChannelVolume(SoundChannel channel, float volume)
{
    if (channel != kNoSoundChannel && system)
        system->SetVolume(Voice(channel), volume);
}

void AudioManagerFMOD::SetChannelPan(SoundChannel channel, float pan)
{
    if (channel != kNoSoundChannel && system)
        system->SetPan(Voice(channel), pan);
}

void AudioManagerFMOD::SetChannelFrequency(SoundChannel channel, int hertz)
{
    if (channel != kNoSoundChannel && system)
        system->SetFrequency(Voice(channel), static_cast<float>(hertz));
}

void AudioManagerFMOD::SetChannelPosition(SoundChannel channel, int milliseconds)
{
    // A negative value is ignored, since the cast would make it a huge position: -1 would become
    // 4294967295.
    if (channel != kNoSoundChannel && system && milliseconds >= 0)
        system->SetPosition(Voice(channel), static_cast<uint32_t>(milliseconds));
}

uint32_t AudioManagerFMOD::GetChannelPosition(SoundChannel channel)
{
    uint32_t milliseconds = 0;
    if (channel != kNoSoundChannel && system)
        system->GetPosition(Voice(channel), &milliseconds);
    return milliseconds;
}

bool AudioManagerFMOD::IsChannelPlaying(SoundChannel channel)
{
    bool playing = false;
    if (channel != kNoSoundChannel && system)
        system->IsPlaying(Voice(channel), &playing);
    return playing;
}

SoundChannel AudioManagerFMOD::PlayWithVolumeAndPan(std::string fileName, int volume, int pan)
{
    if (!soundEnabled)
        return kNoSoundChannel;
    const SoundChannel channel = Play(fileName, false, false, true, false);
    if (channel == kNoSoundChannel)
        return kNoSoundChannel;
    // Play returns a channel only when there is a system, so the pointer can be used here. These
    // values replace the effects volume Play has set: volume 50 becomes 0.5 and pan -100 becomes
    // -1.0.
    system->SetVolume(Voice(channel), static_cast<float>(volume) / 100.0f);
    system->SetPan(Voice(channel), static_cast<float>(pan) / 100.0f);
    return channel;
}
