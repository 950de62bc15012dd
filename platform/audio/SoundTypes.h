// The vocabulary of the sound kit: result codes, output and speaker-mode numbers, open modes and the
// extra information a MIDI open takes. The numbers the audio manager tests (the file-not-found and
// create-buffer results, the no-sound output, stereo, the loop and low-memory mode bits, the MIDI
// type hint) are the ones the manager was written against; the rest are this kit's own.
#pragma once

#include <cstdint>
#include <string>

namespace platform::audio {

using SoundResult = int32_t;

inline constexpr SoundResult kSoundOk = 0;
inline constexpr SoundResult kSoundErrFileNotFound = 18;
inline constexpr SoundResult kSoundErrCreateBuffer = 48;
inline constexpr SoundResult kSoundErrBadFormat = 101;
inline constexpr SoundResult kSoundErrInvalidHandle = 102;
inline constexpr SoundResult kSoundErrNoSoundBank = 103;
inline constexpr SoundResult kSoundErrBadSoundBank = 104;
inline constexpr SoundResult kSoundErrNotReady = 105;
inline constexpr SoundResult kSoundErrOutput = 106;
inline constexpr SoundResult kSoundErrInvalidParam = 107;
inline constexpr SoundResult kSoundErrTooLarge = 108;

// The text of a result; "Unknown error." for a code this kit never returns.
const char* SoundResultText(SoundResult result);

// Output types for SetOutput: the default device output, or no sound at all.
inline constexpr int kSoundOutputAuto = 0;
inline constexpr int kSoundOutputNoSound = 2;

inline constexpr int kSpeakerModeStereo = 3;

// Open-mode bits: a voice of a sound opened without the loop bit plays once whatever its loop count.
inline constexpr uint32_t kSoundModeLoopNormal = 0x00000002;
inline constexpr uint32_t kSoundModeLowMemory = 0x08000000;

inline constexpr int32_t kSoundTypeMidi = 7;

// Extra information for an open; only MIDI files need it.
struct SoundCreateInfo {
    uint32_t size = sizeof(SoundCreateInfo);
    // The sound bank a MIDI file is rendered with; empty for none.
    std::string soundBankName;
    int32_t suggestedType = 0;
};

// A loaded sound and a playing voice. 0 names nothing; a handle whose object has gone names nothing
// either, even once its slot is reused.
using SoundId = uint64_t;
using ChannelId = uint64_t;
inline constexpr uint64_t kNoSoundHandle = 0;

// The shape of decoded sound: 16-bit interleaved samples, one or two channels.
struct SoundFormat {
    int channels = 0;
    int sampleRate = 0;
    // Frames in the whole sound; -1 when only playing it to the end tells (rendered music, a sound
    // file cut short).
    int64_t lengthFrames = -1;
};

}  // namespace platform::audio
