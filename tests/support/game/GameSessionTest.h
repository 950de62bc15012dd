// A test fixture with the game client's application running headless against loopback game servers:
// the application is initialised (settings, entities, connection) without a window, time moves only
// when a frame is run, and each frame updates the client and then lets every server answer; the
// server protocol number a logon set goes back to none (0) after each test, and each test starts on
// the first chat tab with nothing typed and no keyboard open. Later issues run their worlds, items
// and avatars through it.
#pragma once

#include "engine/core/VariantList.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/LoopbackGameServer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class App;
class ENetClient;
class GameLogicComponent;
class LogDisplayComponent;
struct ZezuUpdatePacket;

namespace testsupport {

class GameSessionTest : public HeadlessTest {
protected:
    static constexpr uint32_t kFrameMs = 16;
    static constexpr int kDefaultFrameLimit = 400;

    GameSessionTest();
    ~GameSessionTest() override;

    // Runs the client's first update. With a server given, the client is pointed at it (its
    // transport decides ENet or TCP) and connects at once, as with "server=" on the command line.
    void StartClient(LoopbackGameServer* server = nullptr);
    // Once the client's login reached `server`, the server lets the player in: from then on the
    // server hears the game's messages (SessionPlace::HearsGameMessages).
    ::testing::AssertionResult LogOnAt(LoopbackGameServer& server);
    // A server polled after every frame; it must outlive the fixture's frames.
    void AddServer(LoopbackGameServer* server) { m_servers.push_back(server); }
    // Moves the clocks by `ms`, updates the client (and draws it, when a drawer is set), answers its
    // requests to the platform as the platform shell does (the network is there; a text box asked to
    // close closes, which lets the keyboard go), then polls the servers.
    void Frame(uint32_t ms = kFrameMs);
    // A frame as Frame runs it, but not drawn.
    void UndrawnFrame(uint32_t ms = kFrameMs);
    // From now on every frame ends with `draw` (for fixtures that run a renderer); empty for none.
    void DrawEachFrame(std::function<void()> draw) { m_draw = std::move(draw); }
    // Runs frames until `done` holds; false when it never did within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = kDefaultFrameLimit);
    // Runs frames worth `ms` of time.
    void RunFor(uint32_t ms);
    // Runs frames until `done` holds, their time never far ahead of the wall clock (Waits.h), within
    // a minute; a failure says it waited for `what`. For servers on threads of their own that take real
    // time to answer (the TLS handshakes of the loopback HTTPS server): the client's time-outs cannot
    // fire before the server has had seconds of real time.
    ::testing::AssertionResult RunUntilAnswered(const std::function<bool()>& done, const std::string& what);

    ENetClient* Connection();
    GameLogicComponent* GameLogic();
    // The lines the client printed to its console log.
    std::vector<std::string> ConsoleLines();
    // Hands the game logic a received record with its extra data, as the connection does.
    void DispatchRecord(const ZezuUpdatePacket& packet, const std::vector<uint8_t>& extra = {});
    // From now on, the argument lists of every call of the game logic's function `name`.
    std::vector<VariantList>& WatchCalls(const std::string& name);

    App* m_app = nullptr;
    LogDisplayComponent* m_logDisplay = nullptr;

private:
    void AnswerShellRequests();

    std::vector<LoopbackGameServer*> m_servers;
    std::function<void()> m_draw;
    std::map<std::string, std::vector<VariantList>> m_calls;
};

}  // namespace testsupport
