// The texts of the sound kit's result codes.
#include "platform/audio/SoundTypes.h"

namespace platform::audio {

namespace {

// Turns a result code into a fixed English text by scanning a small table from the top; the text
// is a string literal, so callers may keep the pointer and must not free it.
struct ResultText {
    SoundResult result;
    const char* text;
};

// The codes have gaps (0, 18, 48, then 101 to 108), so each row carries its own code, and row
// order does not matter while no code is listed twice.
constexpr ResultText kResultTexts[] = {
    {kSoundOk, "No errors."},
    {kSoundErrFileNotFound, "File not found."},
    {kSoundErrCreateBuffer, "Error creating hardware sound buffer."},
    {kSoundErrBadFormat, "The file holds no sound data this kit can decode."},
    {kSoundErrInvalidHandle, "The sound or channel no longer exists."},
    {kSoundErrNoSoundBank, "A MIDI file needs a sound bank."},
    {kSoundErrBadSoundBank, "The sound bank could not be loaded."},
    {kSoundErrNotReady, "The sound system is not initialised."},
    {kSoundErrOutput, "The sound output could not be opened."},
    {kSoundErrInvalidParam, "An argument is out of range."},
    {kSoundErrTooLarge, "The sound is too long to hold in memory."},
};

}  // namespace

const char* SoundResultText(SoundResult result)
{
    for (const ResultText& entry : kResultTexts) {
        if (entry.result == result)
            return entry.text;
    }
    return "Unknown error.";
}

}  // namespace platform::audio
