// A test fixture with a live application base over the running renderer: what the GUI and the
// game's screens need to be drawn and read back. The application's four fonts are the textured
// simple test font (FontFile.h), so text has known metrics, with a white first colour state as the
// game's fonts have (text asked for in white is drawn white); time moves only when the test says.
#pragma once

#include "tests/support/engine/AppTest.h"
#include "tests/support/engine/RenderTest.h"

#include <cstdint>

namespace testsupport {

class AppRenderTest : public RenderTest, protected AppHarness {
protected:
    AppRenderTest() : AppRenderTest(kDefaultSide, kDefaultSide) {}
    AppRenderTest(uint32_t width, uint32_t height);

    // One frame of the application: its update (timers, due messages, "OnUpdate" of the focus
    // roots), then its draw into the picture, which is then complete.
    void RunFrame();
};

}  // namespace testsupport
