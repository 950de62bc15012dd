// LoopingSound through the installed audio manager: companions preloaded, the loop started at its
// volume, muting and unmuting, and the loop stopped when the object goes.
#include "engine/audio/AudioManagerFMOD.h"
#include "engine/audio/LoopingSound.h"
#include "tests/engine/audio/RecordingSoundSystem.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/engine/SoundFile.h"

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::SoundFileKind;

namespace {

// Runs LoopingSound against a working audio manager whose sound system notes its calls in m_calls,
// so the tests mostly judge by how often a call was made. The constructor writes the tone files,
// starts the manager, installs it as the global one and then drops the start-up calls, so counts
// begin at zero. The destructor uninstalls the manager before the members, and with them the
// manager itself, are destroyed.
class LoopingSoundTest : public testsupport::HeadlessTest {
protected:
    LoopingSoundTest()
    {
        for (const char* name : {"wind.wav", "gust.wav", "creak.wav"})
            testsupport::WriteToneFile(m_program.File(name), SoundFileKind::kWav, 100);
        m_audio.Init();
        SetAudioManager(&m_audio);
        m_calls.clear();
    }
    ~LoopingSoundTest() override { SetAudioManager(nullptr); }

    size_t Count(const std::string& call) const { return static_cast<size_t>(std::count(m_calls.begin(), m_calls.end(), call)); }

    // Declared before m_audio because the recorder holds a pointer to it: members are destroyed in
    // reverse order, so the list outlives the manager.
    std::vector<std::string> m_calls;
    AudioManagerFMOD m_audio{[this] { return std::make_unique<RecordingSoundSystem>(&m_calls); }};
};


TEST_F(LoopingSoundTest, InitPreloadsTheCompanionsAndLoopsAtTheVolumeUntilMuted)
{
    {
        LoopingSound loop;
        loop.SetVolume(0.5f);
        loop.Init("kept.wav", "gust.wav", "", "wind.wav", true);
        EXPECT_EQ(Count("CreateSound " + m_program.File("gust.wav") + " 134217730"), 1u);
        EXPECT_NE(m_audio.FindCachedSound("gust.wav"), nullptr);
        EXPECT_EQ(Count("SetLoopCount -1"), 1u);
        // The volume was set before Init, so it has to be kept and applied when the voice starts.
        EXPECT_EQ(Count("SetVolume 0.5"), 1u);
        ASSERT_NE(m_audio.FindCachedSound("wind.wav"), nullptr);
        const SoundChannel voice = m_audio.FindCachedSound("wind.wav")->lastChannel;
        // The tone lasts 100 ms, so a voice that still plays after 1000 ms must be looping.
        m_system.Clock().AdvanceMs(1000);
        m_audio.Update();
        EXPECT_TRUE(m_audio.IsChannelPlaying(voice));

        loop.SetVolume(0.25f);
        // Repeating the same volume must not reach the kit again; the count stays at one.
        loop.SetVolume(0.25f);
        EXPECT_EQ(Count("SetVolume 0.25"), 1u);
        loop.SetMuted(true);
        loop.SetMuted(true);
        EXPECT_EQ(Count("Stop"), 1u);
        EXPECT_FALSE(m_audio.IsChannelPlaying(voice));
        // While muted there is no voice to change: the new volume is only remembered, and reaches
        // the kit with the voice that unmuting starts.
        loop.SetVolume(0.75f);
        EXPECT_EQ(Count("SetVolume 0.75"), 0u);

        loop.SetMuted(false);
        EXPECT_EQ(Count("PlaySound"), 2u);
        EXPECT_EQ(Count("SetVolume 0.75"), 1u);
        EXPECT_TRUE(m_audio.IsChannelPlaying(m_audio.FindCachedSound("wind.wav")->lastChannel));
    }
    // One stop came from muting, the other from the end of the inner scope, where the object is
    // destroyed with its second voice playing.
    EXPECT_EQ(Count("Stop"), 2u);
}

TEST_F(LoopingSoundTest, WithoutALoopNameNothingPlays)
{
    LoopingSound loop;
    loop.Init("kept.wav", "gust.wav", "creak.wav", "", false);
    EXPECT_EQ(Count("PlaySound"), 0u);
    EXPECT_EQ(Count("CreateSound gust.wav 134217730"), 1u);
    EXPECT_EQ(Count("CreateSound creak.wav 134217730"), 1u);
    loop.SetMuted(true);
    // Unmuting is what starts a voice in the test above; with no loop to play it must start none.
    loop.SetMuted(false);
    EXPECT_EQ(Count("PlaySound"), 0u);
    EXPECT_EQ(Count("Stop"), 0u);
}

}  // namespace
