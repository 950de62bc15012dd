// A test fixture with the game client's application over the running renderer (the software
// rasteriser), headless and without a server: StartApp initialises it with its saved settings in
// the fixture's save folder; time moves only when the test runs frames. Tests place the fonts and
// pictures they need in the program folder first (or the generated game folder).
#pragma once

#include "tests/support/engine/RenderTest.h"

#include <cstdint>

class App;

namespace testsupport {

class GameAppRenderTest : public RenderTest {
protected:
    static constexpr uint32_t kFrameMs = 16;

    GameAppRenderTest(uint32_t width, uint32_t height);
    ~GameAppRenderTest() override;

    // The application's start: base initialisation, settings loaded from the save folder.
    void StartApp();
    // Every font of the application becomes the textured simple test font (FontFile.h).
    void LoadTestFonts();
    // Frames of kFrameMs of the application's update, worth `ms`.
    void RunFor(uint32_t ms);

    App* m_app;
};

}  // namespace testsupport
