// Fuzzes the dispatch of a received game message inside a running client: the message type, the
// zezu record's validation and dispatch by packet type, and the extra data (function-call lists,
// option bytes) reach the game logic with a world, a local player and another avatar. No input may
// read outside the message or crash a handler.
#include "engine/core/MessageManager.h"
#include "fuzz/engine/QuietLog.h"
#include "source/App.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"

#include <memory>
#include <vector>

namespace {

void AddAvatar(GameLogicComponent* gameLogic, int32_t netID)
{
    auto avatar = std::make_unique<NetAvatar>();
    avatar->m_netID = netID;
    NetAvatar* added = gameLogic->GetNetObjectManager()->AddObject(std::move(avatar));
    if (netID == 1)
        gameLogic->SetLocalPlayer(added);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    App* app = GetApp();
    app->BaseApp::Init();
    app->Update();
    GameLogicComponent* gameLogic = app->GetGameLogic();
    gameLogic->CreateWorld();
    AddAvatar(gameLogic, 1);
    AddAvatar(gameLogic, 2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    App* app = GetExistingApp();
    // The connection reads a zezu record in place, from an aligned copy as ENet and TCP give it.
    std::vector<uint8_t> message(data, data + size);
    app->GetENetClient()->ReceiveMessage(message.data(), message.size());
    // Calls queued for now run; the rest are dropped so runs stay independent.
    GetMessageManager()->Update();
    GetMessageManager()->RemoveAllMessages();
    return 0;
}
