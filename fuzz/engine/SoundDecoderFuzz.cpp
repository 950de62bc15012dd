// Fuzzes the sound kit's decoders with whole files, as a download or a damaged game folder may
// give them: libsndfile's formats (WAV, OGG, FLAC, MP3, ...) opened as whole sounds (decoded at once
// within the library's memory bound) and as streams (read in blocks, sought back and read again),
// and MIDI rendered with a sound bank (both from the input). A sound that opens has one or two
// channels and a positive rate; a whole sound's length matches its samples and stays within the
// bound.
//
// The first input byte chooses how the rest is opened: 0 whole, 1 as a stream, 2 as MIDI, where the
// rest is the sound bank's length (4 bytes, little-endian), the bank (SoundFont 2) and the MIDI file.
#include "fuzz/engine/QuietLog.h"
#include "platform/audio/ISoundDecoder.h"
#include "platform/audio/SoundLibrary.h"

#include <cstdio>
#include <fluidsynth.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace audio = platform::audio;

// Rendered music has no end but its own; this much of it is enough to run the player's events.
constexpr size_t kMaxStreamFrames = 2 * 44100;
constexpr size_t kBlockFrames = 4096;

std::string g_inputPath;
std::string g_bankPath;

bool WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

void CheckFormat(const audio::SoundFormat& format)
{
    if (format.channels < 1 || format.channels > 2 || format.sampleRate < 1)
        std::abort();
}

void OpenWhole()
{
    audio::SoundLibrary library;
    audio::SoundId sound = audio::kNoSoundHandle;
    if (library.Load(g_inputPath, 0, nullptr, false, &sound) != audio::kSoundOk)
        return;
    const audio::LoadedSound* loaded = library.Get(sound);
    CheckFormat(loaded->format);
    const auto samples = static_cast<int64_t>(loaded->samples.size());
    if (samples != loaded->format.lengthFrames * loaded->format.channels || loaded->memoryBytes != samples * 2 ||
        loaded->memoryBytes > audio::SoundLibrary::kMaxDecodedBytes)
        std::abort();
}

size_t ReadBlocks(audio::ISoundDecoder& decoder)
{
    int16_t block[kBlockFrames * 2];
    size_t total = 0;
    while (total < kMaxStreamFrames) {
        const size_t read = decoder.Read(block, kBlockFrames);
        if (read > kBlockFrames)
            std::abort();
        if (read == 0)
            break;
        total += read;
    }
    return total;
}

void OpenStream(const audio::SoundCreateInfo* info)
{
    std::unique_ptr<audio::ISoundDecoder> decoder;
    if (audio::OpenSoundDecoder(g_inputPath, info, &decoder) != audio::kSoundOk)
        return;
    CheckFormat(decoder->Format());
    const size_t first = ReadBlocks(*decoder);
    if (decoder->SeekFrame(static_cast<int64_t>(first / 2)))
        ReadBlocks(*decoder);
}

void OpenMidi(const uint8_t* data, size_t size)
{
    if (size < 4)
        return;
    const size_t bankSize = data[0] | size_t{data[1]} << 8 | size_t{data[2]} << 16 | size_t{data[3]} << 24;
    if (bankSize > size - 4 || !WriteFile(g_bankPath, data + 4, bankSize) ||
        !WriteFile(g_inputPath, data + 4 + bankSize, size - 4 - bankSize))
        return;
    audio::SoundCreateInfo info;
    info.soundBankName = g_bankPath;
    info.suggestedType = audio::kSoundTypeMidi;
    OpenStream(&info);
}

}  // namespace

// libsndfile leaves the OGG decoder's state behind when a file ends inside its headers; that is its
// own leak, not one of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libsndfile.so\nleak:libvorbis.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    // FluidSynth reports every malformed bank and MIDI file on stderr; the fuzzer's output is for
    // findings.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
    char folder[] = "/tmp/sound-decoder-fuzz-XXXXXX";
    if (!mkdtemp(folder))
        std::abort();
    g_inputPath = std::string(folder) + "/input";
    g_bankPath = std::string(folder) + "/bank.sf2";
    std::atexit([] {
        unlink(g_inputPath.c_str());
        unlink(g_bankPath.c_str());
        rmdir(g_inputPath.substr(0, g_inputPath.rfind('/')).c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    switch (data[0] % 3) {
    case 0:
        if (WriteFile(g_inputPath, data + 1, size - 1))
            OpenWhole();
        break;
    case 1:
        if (WriteFile(g_inputPath, data + 1, size - 1))
            OpenStream(nullptr);
        break;
    default:
        OpenMidi(data + 1, size - 1);
        break;
    }
    return 0;
}
