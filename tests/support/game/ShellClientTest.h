// A test fixture with the whole client in the test's process as the program runs it headless: the
// platform shell over a headless window, the software renderer, the sound manager over the sound kit
// without output and the generated game folder, against the bundled server's demo on a loopback game
// server. A frame is one pass of the shell's frame loop (update, drawing, the platform requests, the
// window's messages), then the demo's answers, and the answer to a client's ping a server gives. The
// demo's clock moves only while the test lets it, so that its scripted players stand still for a
// picture.
#pragma once

#include "engine/audio/AudioManagerFMOD.h"
#include "engine/platform/PlatformShell.h"
#include "platform/render/Framebuffer.h"
#include "platform/window/HeadlessWindowSystem.h"
#include "tests/support/avatar/SharedGameSheets.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Entity;

namespace testsupport {

class ShellClientTest : public HeadlessTest {
protected:
    static constexpr uint32_t kFrameMs = 16;
    // A frame of a slow machine, twenty a second.
    static constexpr uint32_t kSlowFrameMs = 50;
    static constexpr int kFrameLimit = 600;

    ShellClientTest();
    ~ShellClientTest() override;

    // The program's start-up with the generated game folder: against the demo (it connects at once and
    // plays by itself, as the program's headless run with "server=" on its command line) or with no
    // server (the main menu stays).
    ::testing::AssertionResult StartClient(bool online);
    // The program's start-up in a real window with "server=" on its command line: it connects at once
    // and leaves the playing to the player, who answers the server's dialogs (Click).
    ::testing::AssertionResult StartClientForAPlayer();
    // The program's start-up in a real window with "serverdata=" and `address` on its command line, as
    // the bundled server's runner starts it: the main menu stays until the player connects, and each
    // connect asks that server-data script for the game server.
    ::testing::AssertionResult StartClientAskingServerData(const std::string& address);
    // The program ended as its window's closing ends it (its settings saved, its window gone), then
    // started again on the same save and game folders: a returning player's next run.
    ::testing::AssertionResult RestartClient(bool online);
    // One pass of the frame loop `stepMs` later, then the demo's answers.
    void Frame(uint32_t stepMs = kFrameMs);
    ::testing::AssertionResult RunUntil(const std::function<bool()>& done, const std::string& what,
                                        uint32_t stepMs = kFrameMs);
    void RunFor(uint32_t ms, uint32_t stepMs);
    // Runs until the client stands in the demo's world START and has answered its welcome dialog (by
    // itself, or by a click on its button once that takes presses).
    ::testing::AssertionResult EnterTheDemoWorld();
    void SetDemoClockRunning(bool running) { m_demoClockRunning = running; }
    // While held, the demo answers nothing the client sends (nor moves its players), as a slow server;
    // let go, it answers all of it in the next frame.
    void HoldDemoAnswers(bool held) { m_demoAnswersHeld = held; }
    // Presses a button of the named menu as its click would.
    ::testing::AssertionResult Press(const std::string& menuName, const std::string& buttonName);
    // A press and release of the window's left mouse button at the middle of the entity as it stands
    // on the screen, then a frame.
    ::testing::AssertionResult Click(Entity* entity);
    // The same press and release on the window, with no frame after them: what the test posts next
    // comes in the same frame.
    ::testing::AssertionResult PostClick(Entity* entity);
    // The pointer moved onto the middle of the part, then the left button pressed and let go over it, a
    // frame of `stepMs` between each, as a player's mouse gives them; the frame after the release is the
    // caller's.
    void PressAsAMouseDoes(Entity* part, uint32_t stepMs);
    // Wheels the scroll area of `screen` a notch a frame until `part`, of its content, stands whole in
    // it and the area has come to rest, as a player brings a row into view; false when the wheel never
    // brings it (a part not in a scroll area needs none).
    ::testing::AssertionResult WheelToShow(Entity* screen, Entity* part);
    // The picture the renderer drew last.
    const platform::render::Framebuffer& Picture() const;
    // The lines the HUD's console shows; none without a console.
    static std::vector<std::string> ConsoleLines();

    // The game folder's texture files decoded once for every client the test program starts, before the first
    // start and past the last shutdown.
    SharedGameSheets m_sheets;
    platform::window::HeadlessWindowSystem m_window;
    AudioManagerFMOD m_sound;
    LoopbackGameServer m_server;
    DemoGameSession m_demo;
    PlatformShell m_shell;

private:
    ::testing::AssertionResult Start(const std::string& words, bool playsByItself);

    size_t m_seen = 0;
    size_t m_demoSeen = 0;
    bool m_demoAnswersHeld = false;
    uint64_t m_demoMs = 0;
    bool m_demoClockRunning = true;
};

}  // namespace testsupport
