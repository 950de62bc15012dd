// Decoding sound files (libsndfile) and rendering MIDI (FluidSynth): formats, lengths, the mix-down
// of many channels, and the results for files that cannot be decoded.
#include "platform/audio/ISoundDecoder.h"
#include "platform/audio/SoundFontCheck.h"
#include "tests/platform/audio/SoundKitCalls.h"
#include "tests/support/TempDir.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/MidiFiles.h"
#include "tests/support/engine/SoundFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace audio = platform::audio;
using testsupport::SoundFileKind;

namespace {

// Reads from wherever the decoder stands until Read answers 0, so after a SeekFrame it returns
// only the rest. Read counts frames while the vectors count samples, hence the block of 1000 times
// the channel count: 1000 stereo frames need 2000 samples. The last block is usually short, and
// only the part that was filled is appended.
std::vector<int16_t> ReadAll(audio::ISoundDecoder& decoder)
{
    std::vector<int16_t> all;
    std::vector<int16_t> block(1000 * static_cast<size_t>(decoder.Format().channels));
    while (size_t read = decoder.Read(block.data(), 1000))
        all.insert(all.end(), block.begin(), block.begin() + static_cast<long>(read) * decoder.Format().channels);
    return all;
}

// Tells a real tone from silence or faint coding noise, as one sample beyond 1000 either way is
// enough. The int16_t is widened to int before std::abs, so -32768 gives 32768 without
// overflowing.
bool HasSound(const std::vector<int16_t>& samples)
{
    for (int16_t s : samples) {
        if (std::abs(s) > 1000)
            return true;
    }
    return false;
}

}  // namespace

TEST(SoundDecoderTest, EveryFileFormatDecodesToItsRateChannelsAndLength)
{
    struct Case {
        SoundFileKind kind;
        const char* name;
        int channels;
        // Lossy formats may pad or trim a little at the ends.
        int64_t lengthSlack;
    };
    // The slack is in frames. The lossless formats must give the exact length, OGG may be 64
    // frames off, and MP3 may be off by 1152, the frames in one MPEG-1 Layer III frame.
    const Case cases[] = {
        {SoundFileKind::kWav, "tone.wav", 1, 0},
        {SoundFileKind::kFlac, "tone.flac", 2, 0},
        {SoundFileKind::kOgg, "tone.ogg", 2, 64},
        {SoundFileKind::kMp3, "tone.mp3", 1, 1152},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteToneFile(dir.File(c.name), c.kind, 250, 22050, c.channels);
        std::unique_ptr<audio::ISoundDecoder> decoder;
        // An assertion rather than an expectation, because the lines below dereference the decoder
        // and a refused file leaves it null.
        ASSERT_EQ(audio::OpenSoundDecoder(dir.File(c.name), nullptr, &decoder), audio::kSoundOk);
        EXPECT_EQ(decoder->Format().channels, c.channels);
        EXPECT_EQ(decoder->Format().sampleRate, 22050);
        const std::vector<int16_t> samples = ReadAll(*decoder);
        const int64_t frames = static_cast<int64_t>(samples.size()) / c.channels;
        // 250 ms at 22050 Hz is 5512.5 frames, of which 5512 are whole. Frames are compared, not
        // samples, so the mono and stereo cases share one number.
        EXPECT_NEAR(frames, 5512, c.lengthSlack);
        EXPECT_TRUE(HasSound(samples));
    }
}

TEST(SoundDecoderTest, WavSamplesComeBackExactlyAndSeekingRereadsThem)
{
    testsupport::TempDir dir;
    // Four stereo frames that include both ends of the 16-bit range, so any scaling, clipping or
    // dither on the way through would show.
    const std::vector<int16_t> written = {1, -2, 300, -400, 5000, -6000, 32767, -32768};
    testsupport::WriteSoundFile(dir.File("exact.wav"), SoundFileKind::kWav, 8000, 2, written);
    std::unique_ptr<audio::ISoundDecoder> decoder;
    ASSERT_EQ(audio::OpenSoundDecoder(dir.File("exact.wav"), nullptr, &decoder), audio::kSoundOk);
    EXPECT_EQ(decoder->Format().lengthFrames, 4);
    EXPECT_EQ(ReadAll(*decoder), written);
    // The first ReadAll left the decoder at its end. Frame 2 begins at sample 2 * 2 = 4, so what
    // remains is 5000, -6000, 32767, -32768.
    ASSERT_TRUE(decoder->SeekFrame(2));
    EXPECT_EQ(ReadAll(*decoder), std::vector<int16_t>(written.begin() + 4, written.end()));
}

TEST(SoundDecoderTest, FilesWithMoreThanTwoChannelsAreMixedDownToStereo)
{
    testsupport::TempDir dir;
    // Six channels: the even ones (left) hold 100, 200, 300, the odd ones (right) -600, 0, 0.
    testsupport::WriteSoundFile(dir.File("six.wav"), SoundFileKind::kWav, 8000, 6, {100, -600, 200, 0, 300, 0});
    std::unique_ptr<audio::ISoundDecoder> decoder;
    ASSERT_EQ(audio::OpenSoundDecoder(dir.File("six.wav"), nullptr, &decoder), audio::kSoundOk);
    EXPECT_EQ(decoder->Format().channels, 2);
    // Each side is the average of its three channels, not their sum: (100 + 200 + 300) / 3 = 200
    // on the left and (-600 + 0 + 0) / 3 = -200 on the right.
    EXPECT_EQ(ReadAll(*decoder), (std::vector<int16_t>{200, -200}));
}

TEST(SoundDecoderTest, FilesThatCannotBeDecodedAnswerWhy)
{
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("noise.ogg"), std::vector<uint8_t>(300, 0x5A));
    testsupport::WriteBytes(dir.File("empty.wav"), {});
    testsupport::WriteSoundFont(dir.File("bank.sf2"));
    testsupport::WriteMidiFile(dir.File("tune.mid"), 200);
    const audio::SoundCreateInfo noBank = MidiInfo("");
    const audio::SoundCreateInfo goodBank = MidiInfo(dir.File("bank.sf2"));
    const audio::SoundCreateInfo missingBank = MidiInfo(dir.File("missing.sf2"));
    const audio::SoundCreateInfo notABank = MidiInfo(dir.File("noise.ogg"));
    // A RIFF file of another form (a downloadable-sounds bank, say) is no SoundFont either.
    testsupport::WriteBytes(dir.File("other.dls"), {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'D', 'L', 'S', ' '});
    const audio::SoundCreateInfo otherRiff = MidiInfo(dir.File("other.dls"));

    // Holds only the address of the open information, so the infos above must be named variables
    // that outlive the table. A null pointer opens the file without any.
    struct Case {
        std::string path;
        const audio::SoundCreateInfo* info;
        audio::SoundResult expected;
    };
    // The cases separate faults of the file from faults of the bank. A directory counts as a file
    // not found, a MIDI file opened without open information is just a bad format, and noise stays
    // a bad format even when a good bank comes with it.
    const Case cases[] = {
        {dir.File("missing.wav"), nullptr, audio::kSoundErrFileNotFound},
        {dir.Path().string(), nullptr, audio::kSoundErrFileNotFound},
        {dir.File("noise.ogg"), nullptr, audio::kSoundErrBadFormat},
        {dir.File("empty.wav"), nullptr, audio::kSoundErrBadFormat},
        {dir.File("tune.mid"), nullptr, audio::kSoundErrBadFormat},
        {dir.File("missing.mid"), &goodBank, audio::kSoundErrFileNotFound},
        {dir.File("tune.mid"), &noBank, audio::kSoundErrNoSoundBank},
        {dir.File("tune.mid"), &missingBank, audio::kSoundErrBadSoundBank},
        {dir.File("tune.mid"), &notABank, audio::kSoundErrBadSoundBank},
        {dir.File("tune.mid"), &otherRiff, audio::kSoundErrBadSoundBank},
        {dir.File("noise.ogg"), &goodBank, audio::kSoundErrBadFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::unique_ptr<audio::ISoundDecoder> decoder;
        EXPECT_EQ(audio::OpenSoundDecoder(c.path, c.info, &decoder), c.expected);
        // A failed open must leave the caller's pointer empty, whatever the reason for the
        // failure.
        EXPECT_EQ(decoder, nullptr);
    }
    EXPECT_STREQ(audio::SoundResultText(audio::kSoundErrFileNotFound), "File not found.");
    EXPECT_STREQ(audio::SoundResultText(audio::kSoundErrCreateBuffer), "Error creating hardware sound buffer.");
    // A code without a text of its own still gets a printable answer.
    EXPECT_STREQ(audio::SoundResultText(-5), "Unknown error.");
}

TEST(SoundDecoderTest, MidiRendersWithTheBankUntilThePieceEndsAndCanStartAgain)
{
    testsupport::TempDir dir;
    testsupport::WriteSoundFont(dir.File("bank.sf2"));
    testsupport::WriteMidiFile(dir.File("tune.mid"), 300);
    const audio::SoundCreateInfo info = MidiInfo(dir.File("bank.sf2"));
    std::unique_ptr<audio::ISoundDecoder> decoder;
    ASSERT_EQ(audio::OpenSoundDecoder(dir.File("tune.mid"), &info, &decoder), audio::kSoundOk);
    EXPECT_EQ(decoder->Format().channels, 2);
    // The length of a rendered piece is not known beforehand and is reported as -1, so the test
    // has to read to the end to measure it.
    EXPECT_EQ(decoder->Format().lengthFrames, -1);

    const std::vector<int16_t> first = ReadAll(*decoder);
    const int64_t frames = static_cast<int64_t>(first.size()) / 2;
    // The bounds for a 300 ms piece at 44100 frames a second: at least 13230 frames, so that
    // nothing is cut off, and fewer than 17640, so that rendering does not run on in silence.
    EXPECT_GE(frames, 44100 * 3 / 10);
    // The piece ends once the last note has died away.
    EXPECT_LT(frames, 44100 * 4 / 10);
    EXPECT_TRUE(HasSound(first));

    // The player's clock starts from a new synthesiser block, so a pass may differ by a block or two.
    ASSERT_TRUE(decoder->SeekFrame(0));
    // Both sizes count samples, so the tolerance does too: four blocks of 64 frames in two
    // channels, 512 samples.
    EXPECT_NEAR(static_cast<double>(ReadAll(*decoder).size()), static_cast<double>(first.size()), 4 * 64 * 2);
}

// FluidSynth loads banks whose zones point past their lists and leaks part of what it built for them
// (the leak checker of this build fails the test program at exit if one reaches it).
TEST(SoundDecoderTest, BanksWhoseRecordsPointPastTheirListsAreRefusedBeforeTheSynthesiserReadsThem)
{
    testsupport::TempDir dir;
    testsupport::WriteMidiFile(dir.File("tune.mid"), 100);
    // Each case damages one thing and leaves the other links at their defaults, so a refusal can
    // be put down to that one fault.
    struct Case {
        const char* what;
        testsupport::SoundFontLinks links;
        size_t cutTo;  // 0: the whole bank
    };
    // Index 1 is the terminal record right behind the only real entry, which catches a bounds
    // check that is off by one; 0x2A00 is far outside. In a SoundFont the samples come before the
    // preset data, so the smaller cut falls in the samples and the larger one in the presets.
    const Case cases[] = {
        {"a zone naming the samples' terminal record", {.sampleId = 1}, 0},
        {"a zone naming a sample far past the list", {.sampleId = 0x2A00}, 0},
        {"a preset naming the instruments' terminal record", {.instrument = 1}, 0},
        {"the presets ending past their bags", {.terminalPresetBag = 5}, 0},
        {"a bag's generators ending past their list", {.terminalBagGenerator = 7}, 0},
        {"a bank cut inside its preset data", {}, 20400},
        {"a bank cut inside its samples", {}, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bank = dir.File("damaged.sf2");
        // The same path is written anew in every pass, so neither a bad link nor a cut carries
        // over into the next case.
        testsupport::WriteSoundFont(bank, c.links);
        if (c.cutTo)
            std::filesystem::resize_file(bank, c.cutTo);
        // The check is asked directly and then again through OpenSoundDecoder, which shows that
        // opening a MIDI file really depends on it.
        EXPECT_FALSE(audio::IsWellFormedSoundFont(bank));
        const audio::SoundCreateInfo info = MidiInfo(bank);
        std::unique_ptr<audio::ISoundDecoder> decoder;
        EXPECT_EQ(audio::OpenSoundDecoder(dir.File("tune.mid"), &info, &decoder), audio::kSoundErrBadSoundBank);
        EXPECT_EQ(decoder, nullptr);
    }

    // The counterpart to the cases above: an undamaged bank from the same writer passes and opens,
    // so the refusals come from the damage and not from how the test builds its banks.
    testsupport::WriteSoundFont(dir.File("whole.sf2"));
    const audio::SoundCreateInfo whole = MidiInfo(dir.File("whole.sf2"));
    EXPECT_TRUE(audio::IsWellFormedSoundFont(dir.File("whole.sf2")));
    std::unique_ptr<audio::ISoundDecoder> decoder;
    EXPECT_EQ(audio::OpenSoundDecoder(dir.File("tune.mid"), &whole, &decoder), audio::kSoundOk);
}

// Reads a bank from the system's own folder instead of writing one, so unlike the other tests its
// result depends on what is installed on the machine.
TEST(SoundDecoderTest, TheInstalledGeneralMidiBankIsWellFormed)
{
    // The game's music is rendered with Debian's bank; refusing it would leave the game silent.
    EXPECT_TRUE(audio::IsWellFormedSoundFont("/usr/share/sounds/sf2/TimGM6mb.sf2"));
}
