// Received game messages per second through the connection's dispatch and the game logic's zezu
// dispatcher: an avatar state record, a function call with its argument list, and a record of a type
// the client ignores.
#include "bench/game/BenchClient.h"
#include "engine/core/VariantList.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/game/ZezuRecordBytes.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Each case builds one message up front and hands it to Dispatch, which feeds it to the client's
// ReceiveMessage once per iteration, so building the message is not timed. The cases share the
// client and the avatar with net ID 7 that ClientWithAvatar puts in place. ZezuMessage frames a
// record and its extra bytes as a message that ends in one zero byte.
std::vector<uint8_t> ZezuMessage(const ZezuUpdatePacket& packet, const std::vector<uint8_t>& extra)
{
    const std::vector<uint8_t> record = testsupport::ZezuRecordBytes(packet, extra);
    return BuildMessage(NET_MESSAGE_ZEZU_PACKET,
                        {std::string_view(reinterpret_cast<const char*>(record.data()), record.size()),
                         std::string_view("", 1)});
}

ENetClient* ClientWithAvatar()
{
    App* app = StartBenchClient();
    GameLogicComponent* gameLogic = app->GetGameLogic();
    // The library may run a case several times, so the avatar is added only when the lookup finds
    // none under this ID.
    if (!gameLogic->GetNetObjectManager()->GetObjectByNetID(7)) {
        auto avatar = std::make_unique<NetAvatar>();
        avatar->m_netID = 7;
        gameLogic->GetNetObjectManager()->AddObject(std::move(avatar));
    }
    return app->GetENetClient();
}

void Dispatch(benchmark::State& state, const std::vector<uint8_t>& message)
{
    ENetClient* client = ClientWithAvatar();
    // The record is validated in place, as the connection does with each received packet.
    std::vector<uint8_t> buffer(message);
    for (auto _ : state) {
        // Every pass starts from the original bytes, whatever the last one changed in the buffer.
        // This copy is part of the measured time.
        std::memcpy(buffer.data(), message.data(), message.size());
        client->ReceiveMessage(buffer.data(), buffer.size());
    }
    // One message per iteration, so items per second reads as messages per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_DispatchAvatarState(benchmark::State& state)
{
    ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_AVATAR_STATE);
    // Must match the ID that ClientWithAvatar registers, or the lookup for this record has no
    // avatar to find.
    packet.netID = 7;
    packet.posX = 320.0f;
    packet.posY = 640.0f;
    Dispatch(state, ZezuMessage(packet, {}));
}
BENCHMARK(BM_DispatchAvatarState)->Name("DispatchAvatarState/ours");

void BM_DispatchFunctionCall(benchmark::State& state)
{
    VariantList list = VariantListFromTwo(VariantFromString("OnClearTutorialArrow"), VariantFromString("arrow"));
    std::vector<uint8_t> image;
    // The serialized list travels as the extra bytes behind the record.
    list.AppendImage(image);
    ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_CALL_FUNCTION);
    packet.netID = -1;
    packet.value = -1;
    Dispatch(state, ZezuMessage(packet, image));
}
BENCHMARK(BM_DispatchFunctionCall)->Name("DispatchFunctionCall/ours");

void BM_DispatchIgnoredType(benchmark::State& state)
{
    Dispatch(state, ZezuMessage(MakeZezuPacket(static_cast<ZezuPacketType>(30)), {}));
}
BENCHMARK(BM_DispatchIgnoredType)->Name("DispatchIgnoredType/ours");

}  // namespace

BENCHMARK_MAIN();
