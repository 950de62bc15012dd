// A round trip over loopback through the whole session: the client sends an action text, the
// loopback game server answers with a function call, and the call reaches its handler in the game
// logic. Beside it, a bare ENet ping-pong between two hosts in the same process, the floor the
// session's own work adds to.
#include "bench/game/BenchClient.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "tests/support/game/LoopbackGameServer.h"

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <functional>

namespace {

constexpr int kPumpLimit = 1000000;

// Runs `step` until `done` holds; false when it never did.
bool Pump(const std::function<void()>& step, const std::function<bool()>& done)
{
    for (int i = 0; i < kPumpLimit && !done(); ++i)
        step();
    return done();
}

void BM_SessionRoundTrip(benchmark::State& state)
{
    App* app = StartBenchClient();
    ENetClient* client = app->GetENetClient();
    testsupport::LoopbackGameServer server;
    int answers = 0;
    boost::signals2::scoped_connection handler =
        app->GetGameLogic()->GetFunction("OnBenchEcho")->sig_function.connect([&](VariantList*) { ++answers; });
    const auto serviceBoth = [&] {
        client->Service();
        server.Poll();
    };
    if (!client->Connect("127.0.0.1", server.GetPort(), "") ||
        !Pump(serviceBoth, [&] { return server.FindText("requestedName|") != nullptr; })) {
        state.SkipWithError("the client did not log on to the loopback server");
        return;
    }
    server.TakeReceived();
    const VariantList echo = VariantListFromOne(VariantFromString("OnBenchEcho"));
    for (auto _ : state) {
        const int before = answers;
        SendPacket(NET_MESSAGE_TEXT, "action|bench\n", client->peer);
        Pump(serviceBoth, [&] { return !server.GetReceived().empty(); });
        server.TakeReceived();
        server.SendCall(echo);
        Pump(serviceBoth, [&] { return answers > before; });
    }
    client->Disconnect();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SessionRoundTrip)->Name("SessionRoundTrip/ours")->UseRealTime();

// Services a host once and returns the packet it received, if any (the caller destroys it).
ENetPacket* ServiceOnce(ENetHost* host, ENetPeer** connected)
{
    ENetEvent event;
    ENetPacket* received = nullptr;
    while (enet_host_service(host, &event, 0) > 0) {
        if (event.type == ENET_EVENT_TYPE_CONNECT && connected)
            *connected = event.peer;
        if (event.type == ENET_EVENT_TYPE_RECEIVE)
            received = event.packet;
    }
    return received;
}

void BM_BareENetPingPong(benchmark::State& state)
{
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    ENetHost* server = enet_host_create(&address, 1, 2, 0, 0);
    ENetHost* client = enet_host_create(nullptr, 1, 2, 0, 0);
    for (ENetHost* host : {server, client}) {
        host->checksum = enet_crc32;
        enet_host_compress_with_range_coder(host);
    }
    enet_socket_get_address(server->socket, &address);
    ENetPeer* toServer = enet_host_connect(client, &address, 2, 0);
    ENetPeer* toClient = nullptr;
    ENetPeer* clientConnected = nullptr;
    Pump(
        [&] {
            ServiceOnce(server, &toClient);
            ServiceOnce(client, &clientConnected);
        },
        [&] { return toClient && clientConnected; });
    const uint8_t message[] = {2, 0, 0, 0, 'p', 'i', 'n', 'g', 0};
    for (auto _ : state) {
        enet_peer_send(toServer, 0, enet_packet_create(message, sizeof(message), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(client);
        ENetPacket* atServer = nullptr;
        Pump([&] { atServer = ServiceOnce(server, nullptr); }, [&] { return atServer != nullptr; });
        enet_peer_send(toClient, 0, enet_packet_create(atServer->data, atServer->dataLength, ENET_PACKET_FLAG_RELIABLE));
        enet_packet_destroy(atServer);
        enet_host_flush(server);
        ENetPacket* atClient = nullptr;
        Pump([&] { atClient = ServiceOnce(client, nullptr); }, [&] { return atClient != nullptr; });
        enet_packet_destroy(atClient);
    }
    enet_host_destroy(client);
    enet_host_destroy(server);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_BareENetPingPong)->Name("SessionRoundTrip/peer=ENet")->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
