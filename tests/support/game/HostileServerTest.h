// A game client logged on to a loopback game server over the TCP fallback and standing in a small
// world, for tests of what a lying server can send: a test sends its input, then a ping, and the
// client must answer the ping within a bounded number of frames, or, where the input ended the
// stream, log on again by itself; once the ping is answered, the entity tree must still be whole
// (EntityTreeCheck.h). Every frame is also drawn (by the software renderer, with the
// generated interface fonts), so what a server's values do to layout and drawing shows too.
#pragma once

#include "tests/support/engine/TestRenderer.h"
#include "tests/support/game/EntityTreeCheck.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/LoopbackGameServer.h"
#include "tests/support/game/NumberSweep.h"

#include <cstdint>
#include <string>

namespace testsupport {

class HostileServerTest : public GameSessionTest {
public:
    // The items of the fixture's database: the empty tile, a block, a sign, the fist.
    static constexpr int32_t kBlock = 2;
    static constexpr int32_t kFist = 18;
    static constexpr int32_t kSign = 20;

protected:
    static constexpr int32_t kLocalNetID = 1;
    static constexpr int32_t kWorldWidth = 30;
    static constexpr int32_t kWorldHeight = 20;
    // Twenty seconds of frames: what a player waits before calling the session lost.
    static constexpr int kPingFrameLimit = 1250;
    static constexpr uint32_t kScreenWidth = 320;
    static constexpr uint32_t kScreenHeight = 240;
    // A flood's length under the address sanitizer: a flood that leaves an entry a call still grows
    // a list past every slack the checks allow (64), and each call builds and destroys.
    static constexpr int kSanitizedFloodLength = 130;

    HostileServerTest();
    ~HostileServerTest() override;

    // The fixture's item database, loaded by the constructor; a test may add items and load it
    // again.
    static ItemsDatBuilder FixtureItems();

    // Connects and logs on with the server's variables; the client then waits for its world.
    void LogOn(const std::string& serverVariables = "proto=150");
    // Logs on (unless LogOn ran), enters the world "HOSTILE" and waits for the local player.
    void EnterWorld();
    // Sends a ping and runs frames until the client answers it; false when it never did within
    // `maxFrames`. An answered ping is followed by the whole-tree check, which fails the test.
    bool AnswersPing(int maxFrames = kPingFrameLimit);
    // The whole-tree check of the client's tree now, in a world when the local player is there;
    // it also fails when a full list refused an entry since the last check, so a list that was
    // full for a moment and has emptied since still shows.
    ::testing::AssertionResult TreeIsWhole();
    // The same, with the HUD of a world asked for when `inWorld` (a world stood before), whether or
    // not the local player is still there.
    ::testing::AssertionResult TreeIsWhole(bool inWorld);
    // A number sweep's client (NumberSweep.h): this fixture's frames, pings, tree check and game logic.
    FieldSweep::Client SweepClient();
    // Every entity and component of the client's tree, for the figures of a flood.
    EntityTreeSurvey SurveyTree();
    // Runs frames until the client has sent its login text again after the server's hello of a
    // new connection, and answers that connection's ping; false when either never came.
    bool LogsOnAgainAndAnswersPing();
    // The player presses the back key (escape), as the platform delivers it, and a frame runs.
    void PressBackKey();
    // Whether every frame is drawn (the fixture's start: it is).
    void DrawEveryFrame(bool draw);
    // How many calls a flood of `full` sends in this build: all of them, past every list's bound, in
    // the optimised build; kSanitizedFloodLength under the address sanitizer, whose checks cost that
    // much more a call.
    static int FloodLength(int full);
    // How many client texts so far start with `prefix`.
    size_t CountTexts(const std::string& prefix) const;

    LoopbackGameServer m_server;
    TestRenderer m_renderer;

private:
    uint32_t m_nextChallenge = 0x1000;
    uint64_t m_refusedChecked = 0;
    bool m_loggedOn = false;
};

}  // namespace testsupport
