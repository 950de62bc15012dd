// The sound library's opening of whole sounds and streams: a file whose length the decoder cannot
// tell (libsndfile's answer for an OGG cut short) decodes what it holds, or is refused when it holds
// nothing, and never brings the program down.
#include "platform/audio/SoundLibrary.h"
#include "tests/support/TempDir.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/SoundFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace audio = platform::audio;

TEST(SoundLibraryTest, AnOggCutShortDecodesWhatItHoldsOrIsRefused)
{
    testsupport::TempDir dir;
    // A second of a rough saw wave: it compresses poorly, so the file has many pages of sound.
    std::vector<int16_t> saw(22050 * 2);
    for (size_t i = 0; i < saw.size(); ++i)
        saw[i] = static_cast<int16_t>(static_cast<int>(i * 37 % 20000) - 10000);
    testsupport::WriteSoundFile(dir.File("saw.ogg"), testsupport::SoundFileKind::kOgg, 22050, 2, saw);
    const std::vector<uint8_t> whole = testsupport::ReadBytes(dir.File("saw.ogg"));
    struct Case {
        const char* name;
        // The part of the file kept, in hundredths.
        size_t keptPercent;
        audio::SoundResult expected;
        int64_t minFrames;
        int64_t maxFrames;
    };
    const Case cases[] = {
        {"whole.ogg", 100, audio::kSoundOk, 22050 - 64, 22050 + 64},
        // Past the headers but before the first complete page of sound.
        {"headers.ogg", 25, audio::kSoundErrBadFormat, 0, 0},
        {"half.ogg", 60, audio::kSoundOk, 1, 22050 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteBytes(dir.File(c.name), std::vector<uint8_t>(whole.begin(), whole.begin() +
                                                                           static_cast<long>(whole.size() * c.keptPercent / 100)));
        audio::SoundLibrary library;
        audio::SoundId sound = audio::kNoSoundHandle;
        ASSERT_EQ(library.Load(dir.File(c.name), 0, nullptr, false, &sound), c.expected);
        if (c.expected != audio::kSoundOk) {
            EXPECT_EQ(sound, audio::kNoSoundHandle);
            EXPECT_EQ(library.CurrentBytes(), 0);
            continue;
        }
        const audio::LoadedSound* loaded = library.Get(sound);
        ASSERT_NE(loaded, nullptr);
        EXPECT_GE(loaded->format.lengthFrames, c.minFrames);
        EXPECT_LE(loaded->format.lengthFrames, c.maxFrames);
        EXPECT_EQ(static_cast<int64_t>(loaded->samples.size()), loaded->format.lengthFrames * 2);
        EXPECT_EQ(library.CurrentBytes(), loaded->format.lengthFrames * 2 * 2);
    }

    // As a stream the cut file plays to wherever its sound stops: its length is unknown, not huge.
    audio::SoundLibrary library;
    audio::SoundId stream = audio::kNoSoundHandle;
    ASSERT_EQ(library.Load(dir.File("half.ogg"), 0, nullptr, true, &stream), audio::kSoundOk);
    EXPECT_EQ(library.Get(stream)->format.lengthFrames, -1);
}
