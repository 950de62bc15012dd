// Test fixtures with a live, initialised application base over the headless system services. The
// message manager reads its two clocks from the fixture, so tests move time by hand and never sleep.
// Queued messages and the application are gone when the test ends. AppTest has no renderer;
// AppRenderTest (AppRenderTest.h) adds one.
#pragma once

#include "engine/core/BaseApp.h"
#include "tests/support/engine/HeadlessTest.h"

#include <cstdint>

namespace testsupport {

// The application and the clocks, for fixtures that already have the system services in place.
class AppHarness {
protected:
    AppHarness();
    virtual ~AppHarness();

    // Moves the message manager's system and game clocks forward (the game clock only while the
    // fixture's pause flag is clear).
    void AdvanceMs(uint32_t ms);
    // Delivers the messages that are due now.
    void DeliverMessages();
    // Ends the application the way the program does (if it still lives); the fixture forgets it.
    // Fixtures whose members the entity tree reports into call it from their own destructor.
    void KillApp();

    BaseApp* m_app = nullptr;
    uint32_t m_systemTick = 0;
    uint32_t m_gameTick = 0;
    bool m_gamePaused = false;
};

class AppTest : public HeadlessTest, protected AppHarness {};

}  // namespace testsupport
