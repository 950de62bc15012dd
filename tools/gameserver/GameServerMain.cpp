// The bundled game server: a game server on 127.0.0.1 to run the game client against. It either
// plays the demo (a small world with two scripted players, answering logons, item requests, chat,
// tile changes and world switches; for several clients at once, who see each other walk,
// talk and build in the same world) and answers the client's server-data request over HTTP, or plays
// a scene file for every client that connects. Either way it prints what the clients send (in the
// demo, for the avatars' moves, each step of a client's avatar into another tile column).
//
//   bramblia_game_server --demo [--port N] [--tcp] [--seconds N]
//   bramblia_game_server [--port N] --scene tools/gameserver/welcome.scene [--tcp] [--prefix] [--seconds N]
//
// Once it listens it prints its port ("game server on 127.0.0.1:PORT ..."), and with --demo the game
// words that point the client at it ("client words: serverdata=..."); --port picks the game port (a
// free one when not given); --tcp listens for the TCP fallback (on
// the port + 10,000) instead of ENet; --prefix expects the client's datagram extra header; --seconds
// ends the run after N seconds (default: until stopped).
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/engine/LoopbackServer.h"
#include "tests/support/game/DemoGameHost.h"
#include "tests/support/game/DemoWorld.h"
#include "tests/support/game/LoopbackGameServer.h"
#include "tests/support/game/ServerScene.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

// A client text as it may be shown: no password is ever printed (the logon's, or one typed into the
// account dialog).
std::string Printable(const std::string& text)
{
    std::string shown;
    for (const auto& [key, value] : testsupport::SplitTextLines(text)) {
        const bool secret = key == "zezuIDPass" || key.find("password") != std::string::npos;
        shown += "    " + key + "|" + (secret ? std::string("********") : value) + "\n";
    }
    return shown;
}

void Print(const testsupport::ReceivedMessage& message)
{
    if (message.type == NET_MESSAGE_TEXT || message.type == NET_MESSAGE_GAME_TEXT) {
        std::printf("client %d text (type %u):\n%s", message.client, message.type, Printable(message.Text()).c_str());
    } else if (message.type == NET_MESSAGE_ZEZU_PACKET) {
        const ZezuUpdatePacket packet = message.Packet();
        std::printf("client %d record type %d: net %d value %d tile (%d, %d), %zu bytes of extra data\n",
                    message.client, packet.packetType, packet.netID, packet.value, packet.tileX, packet.tileY, message.ExtraData().size());
    } else {
        std::printf("client %d message of type %u, %zu bytes\n", message.client, message.type, message.payload.size());
    }
    std::fflush(stdout);
}

// The tile column each client's avatar stands in, told as it changes: "client 1 at column 12".
class PlayerColumns {
public:
    void Note(const testsupport::ReceivedMessage& message)
    {
        const ZezuUpdatePacket packet = message.Packet();
        const float middle = packet.posX + testsupport::kDemoAvatarWidth / 2.0f;
        if (!std::isfinite(middle) || middle < 0.0f || middle >= kWorldPixels)
            return;
        const int column = static_cast<int>(middle) / testsupport::kDemoTileSize;
        auto [known, added] = m_columns.try_emplace(message.client, column);
        if (!added && known->second == column)
            return;
        known->second = column;
        std::printf("client %d at column %d\n", message.client, column);
        std::fflush(stdout);
    }

private:
    static constexpr float kWorldPixels = static_cast<float>(testsupport::kDemoWorldWidth * testsupport::kDemoTileSize);
    std::map<int32_t, int> m_columns;
};

int Usage()
{
    std::fprintf(stderr, "usage: bramblia_game_server --demo [--port N] [--tcp] [--seconds N]\n"
                         "       bramblia_game_server [--port N] --scene FILE [--tcp] [--prefix] [--seconds N]\n");
    return 2;
}

// The server-data script's answer: this server, on its game port, without the datagram extra header.
std::string ServerDataAnswer(uint16_t gamePort)
{
    const std::string body = "server|127.0.0.1\nport|" + std::to_string(gamePort) + "\ntype|1\nmeta|demo\n";
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

}  // namespace

int main(int argc, char** argv)
{
    testsupport::LoopbackGameServer::Options options;
    std::string scenePath;
    bool demo = false;
    long seconds = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--port" && hasValue)
            options.port = static_cast<uint16_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (argument == "--scene" && hasValue)
            scenePath = argv[++i];
        else if (argument == "--seconds" && hasValue)
            seconds = std::strtol(argv[++i], nullptr, 10);
        else if (argument == "--demo")
            demo = true;
        else if (argument == "--tcp")
            options.transport = testsupport::LoopbackGameServer::Transport::kTcp;
        else if (argument == "--prefix")
            options.expectDatagramPrefix = true;
        else
            return Usage();
    }
    if (demo == !scenePath.empty())
        return Usage();

    testsupport::ServerScene scene;
    std::string error;
    if (!demo && !scene.LoadFile(scenePath, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    testsupport::LoopbackGameServer server(options);
    if (!server.IsListening()) {
        std::fprintf(stderr, "the game server cannot listen on 127.0.0.1:%u\n", options.port);
        return 1;
    }
    const bool tcp = options.transport == testsupport::LoopbackGameServer::Transport::kTcp;
    const std::string tcpWord = tcp ? " protocol=tcp" : "";
    std::unique_ptr<testsupport::LoopbackServer> serverData;
    testsupport::DemoGameHost demoHost;
    // A newcomer's console lines carry the time of day where they play.
    demoHost.UseRealClock();
    // ... and sees what the game can show: clothes with looks of their own and bursts of effects.
    demoHost.ShowOff();
    if (demo) {
        serverData = std::make_unique<testsupport::LoopbackServer>(
            testsupport::LoopbackServer::Replying({ServerDataAnswer(server.GetPort())}));
        std::printf("game server on 127.0.0.1:%u (%s), server data at http://127.0.0.1:%u/\n", server.GetPort(),
                    tcp ? "TCP on port + 10000" : "ENet", serverData->Port());
        std::printf("client words: serverdata=http://127.0.0.1:%u/%s\n", serverData->Port(), tcpWord.c_str());
    } else {
        std::printf("game server on 127.0.0.1:%u (%s); start the client with: tools/run.sh server=127.0.0.1 port=%u%s\n",
                    server.GetPort(), tcp ? "TCP on port + 10000" : "ENet", server.GetPort(), tcpWord.c_str());
    }
    std::fflush(stdout);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const auto start = std::chrono::steady_clock::now();
    PlayerColumns columns;
    size_t connections = 0;
    size_t printed = 0;
    bool finished = false;
    while (!g_stop) {
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (seconds > 0 && elapsed > std::chrono::seconds(seconds))
            break;
        server.Poll();
        if (server.GetConnectCount() != connections) {
            connections = server.GetConnectCount();
            std::printf("client connected (%zu)\n", connections);
            // The new client's scene looks only at what it sends from now on.
            scene.Restart(server.GetReceived().size());
            finished = false;
        }
        const size_t firstNew = printed;
        for (; printed < server.GetReceived().size(); ++printed) {
            // The demo's players move every frame; their state records would drown everything else, so
            // only a player's steps into another column are told.
            const testsupport::ReceivedMessage& message = server.GetReceived()[printed];
            if (!demo || message.type != NET_MESSAGE_ZEZU_PACKET || message.Packet().packetType != ZEZU_AVATAR_STATE)
                Print(message);
            else
                columns.Note(message);
        }
        const auto nowMs = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
        if (demo) {
            demoHost.Update(server, server.GetReceived(), firstNew, nowMs);
            // What was answered is not kept: the demo runs for as long as it is left running.
            server.TakeReceived();
            printed = 0;
        } else if (!finished && scene.Run(server, nowMs)) {
            finished = true;
            std::printf("scene played to its end\n");
            std::fflush(stdout);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 0;
}
