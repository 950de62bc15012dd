// The fixture of the backgrounds' tests: the renderer over the headless services (so pictures
// load), and the recording host with its fixed clock, screen and camera. Pictures are written into
// the program folder by the test at the sizes it reasons with.
#pragma once

#include "platform/system/RuntimeRandom.h"
#include "tests/support/engine/RenderTest.h"
#include "tests/support/game/backgrounds/RecordingBackgroundHost.h"

#include "source/backgrounds/Background.h"

#include <cstdint>
#include <string>

class BackgroundTest : public testsupport::RenderTest {
protected:
    // Every test starts the random sequence from one seed, so its scenery is the same every run.
    BackgroundTest(uint32_t width = 64, uint32_t height = 64) : RenderTest(width, height)
    {
        platform::SeedRuntimeRandom(kBackgroundTestSeed);
    }

    static constexpr uint32_t kBackgroundTestSeed = 36;

    // A picture of one colour at `width` x `height`, under its game-folder name.
    void WritePicture(const std::string& name, int32_t width, int32_t height);
    // The frames of the world renderer: screen size, update, then the draw behind and in front of
    // the world, `count` times on the fixed step.
    void RunFrames(IWorldBackground& background, int32_t count, float detail = 1.0f);

    testsupport::RecordingBackgroundHost m_host{m_program.Path().string()};
};
