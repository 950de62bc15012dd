// A test fixture for the world screen's menus against the loopback server at 1024 x 768: logs on,
// enters a small world and spawns the local player and other players, then hands out the texts
// the client sends from there on; the items of an inventory record join the item database.
#pragma once

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/util/ScreenUtils.h"
#include "source/avatar/NetAvatar.h"
#include "source/session/GameLogicComponent.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/items/PlayerItems.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/source/hud/PressButton.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/RecordBytes.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class HudSessionTest : public testsupport::GameSessionTest {
public:
    static constexpr int32_t kLocalNetID = 7;

protected:
    HudSessionTest() { SetupScreenInfo(1024, 768, 0); }
    ~HudSessionTest() override { testsupport::ClearItemDatabase(); }

    // Enters "MARKET" as "Bob" with the other players (net id, name) beside him, once the game
    // menu's inventory panel is up.
    void EnterWorld(const std::string& serverVariables, const std::vector<std::pair<int32_t, std::string>>& others)
    {
        StartClient(&m_server);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept(serverVariables);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
        testsupport::WorldBlobBuilder blob(8, 8);
        blob.Name("MARKET");
        m_server.SendWorld(blob.Build());
        SendCall({"OnSpawn", testsupport::DemoSpawnText(kLocalNetID, "Bob", 64.0f, 64.0f, true)});
        for (const auto& [netID, name] : others)
            SendCall({"OnSpawn", testsupport::DemoSpawnText(netID, name, 96.0f, 64.0f, false)});
        ASSERT_TRUE(RunUntil([&] {
            if (!GameLogic()->GetLocalPlayer() || !Find("ItemsParent"))
                return false;
            for (const auto& other : others) {
                if (!GameLogic()->GetNetObjectManager()->GetObjectByNetID(other.first))
                    return false;
            }
            return true;
        }));
        m_server.TakeReceived();
    }
    // The inventory record of the items (id, count), each known to the item database as a block,
    // once the client holds them.
    void GiveInventory(const std::vector<std::pair<int32_t, int32_t>>& items)
    {
        testsupport::ItemsDatBuilder database;
        database.Place(0, 0);
        for (const auto& [id, count] : items)
            database.Place(id, 17);
        ASSERT_TRUE(database.LoadInto(*GetItemInfoManager()));
        testsupport::RecordBytes record;
        record.U8(1).U32(16).U8(static_cast<uint8_t>(items.size()));
        for (const auto& [id, count] : items)
            record.U16(static_cast<uint32_t>(id)).U8(static_cast<uint8_t>(count)).U8(0);
        m_server.SendPacket(MakeZezuPacket(ZEZU_INVENTORY), record.Get());
        const int32_t last = items.back().first;
        ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetPlayerItems()->FindItem(last) != nullptr; }));
    }
    // A server call of text arguments.
    void SendCall(const std::vector<std::string>& texts)
    {
        VariantList call;
        for (size_t i = 0; i < texts.size(); ++i)
            call.Get(static_cast<int>(i)).SetString(texts[i]);
        m_server.SendCall(call);
    }
    // The texts the client sent since the last call.
    std::vector<std::string> Sent()
    {
        RunFor(3 * kFrameMs);
        std::vector<std::string> texts;
        for (const testsupport::ReceivedMessage& message : m_server.TakeReceived()) {
            if (message.type == NET_MESSAGE_TEXT)
                texts.push_back(message.Text());
        }
        return texts;
    }
    Entity* Find(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

    testsupport::LoopbackGameServer m_server;
};
