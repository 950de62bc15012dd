// The rift cape in a session against the loopback game server: the server dresses another player
// in the cape and sets its looks with "OnRiftCape", and the client's own frame, drawn by the software
// renderer with the generated game folder, draws that player's cape in the server's colours.
#include "App.h"
#include "avatar/AvatarRenderObjectRegistry.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/AvatarServerValues.h"
#include "avatar/NetAvatar.h"
#include "avatar/NetObjectManager.h"
#include "engine/core/VariantList.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "itemrender/RiftCapeRenderObject.h"
#include "session/GameLogicComponent.h"
#include "tests/support/engine/TestRenderer.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/WorldBlobBuilder.h"
#include "tests/support/game/particles/RecordingFrameDrawer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kCapeSessionBlock = 2;
constexpr int32_t kCapeSessionCape = 10424;
constexpr int32_t kCapeSessionLocal = 1;
constexpr int32_t kCapeSessionOther = 2;
constexpr uint32_t kCapeSessionCapeColor = 0x3366CCFF;
constexpr uint32_t kCapeSessionSecondCape = 0x11223344;
constexpr uint32_t kCapeSessionTrimColor = 0x22AA55FF;
constexpr uint32_t kCapeSessionSecondTrim = 0x55667788;
// Look 0 shows its trim (switch 0) and keeps its wrap closed (switch 2).
constexpr uint32_t kCapeSessionFlags = 0x1 | 0x4;

std::string CapeSpawnText(int32_t netID, const std::string& name, int32_t x, int32_t y, bool local)
{
    std::string text = "spawn|avatar\nnetID|" + std::to_string(netID) + "\nuserID|" + std::to_string(40 + netID) +
                       "\nname|" + name + "\ninvis|0\nmstate|0\nsmstate|0\ncolrect|0|0|20|30\nposXY|" +
                       std::to_string(x) + "|" + std::to_string(y) + "\n";
    return local ? text + "type|local\n" : text;
}

class RiftCapeSessionTest : public testsupport::GameSessionTest {
protected:
    RiftCapeSessionTest() : m_screen(m_program.Path(), 640, 320)
    {
        EXPECT_TRUE(testsupport::CopyGeneratedGameData(m_program.Path()));
        testsupport::ItemsDatBuilder items;
        items.Place(0, 0).collisionType = 0;
        items.Place(kCapeSessionBlock, 17);
        items.Place(kCapeSessionCape, 20).bodyPart = kSlotBack;
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
    }
    ~RiftCapeSessionTest() override
    {
        if (AvatarRenderer* renderer = FindAvatarRenderer())
            renderer->SetFrameDrawer(nullptr);
        testsupport::ClearItemDatabase();
    }

    void EnterWorld()
    {
        testsupport::WorldBlobBuilder blob(20, 10);
        blob.Name("CAPES");
        for (int32_t x = 0; x < 20; ++x)
            blob.Tile(x, 8).foreground = kCapeSessionBlock;
        StartClient(&m_server);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
        m_server.SendWorld(blob.Build(), 0, 0);
        ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld() != nullptr; }));
    }
    void SendCall(int32_t netID, const char* name, std::initializer_list<Variant> args)
    {
        VariantList list;
        list.Get(0).SetString(name);
        int index = 1;
        for (const Variant& arg : args)
            list.Get(index++) = arg;
        m_server.SendCall(list, netID);
    }
    NetAvatar* Avatar(int32_t netID) { return GameLogic()->GetNetObjectManager()->GetObjectByNetID(netID); }

    // The client's frame, drawn as its window draws it; the cape's sprites (cell and colour) in it.
    std::vector<std::pair<std::pair<int32_t, int32_t>, uint32_t>> CapeSpritesOfAFrame()
    {
        const auto* cape = dynamic_cast<RiftCapeRenderObject*>(GetAvatarRenderObjectRegistry()->Get(kCapeSessionCape));
        EXPECT_NE(cape, nullptr);
        testsupport::RecordingFrameDrawer log;
        GetAvatarRenderer()->SetFrameDrawer(&log);
        m_app->Draw();
        m_screen.FinishFrame();
        GetAvatarRenderer()->SetFrameDrawer(nullptr);
        std::vector<std::pair<std::pair<int32_t, int32_t>, uint32_t>> sprites;
        for (const testsupport::RecordedFrame& f : log.m_frames) {
            if (cape && cape->m_pCapeSurface && f.frame.sheet == cape->m_pCapeSurface)
                sprites.push_back({{f.frame.cellX, f.frame.cellY}, f.frame.color});
        }
        return sprites;
    }

    testsupport::TestRenderer m_screen;
    testsupport::LoopbackGameServer m_server;
};

// Before the server's call the other player's cape waves in the cape's own colour; after it, the
// closed wrap is drawn behind and in front of the body in the server's first cape colour, with the
// trim in its first trim colour. The second look's colours stay unused.
TEST_F(RiftCapeSessionTest, TheServersCapeSettingsColourARemotePlayersCapeInTheFrame)
{
    EnterWorld();
    VariantList spawnLocal;
    spawnLocal.Get(0).SetString("OnSpawn");
    spawnLocal.Get(1).SetString(CapeSpawnText(kCapeSessionLocal, "Me", 100, 226, true));
    m_server.SendCall(spawnLocal);
    VariantList spawnOther;
    spawnOther.Get(0).SetString("OnSpawn");
    spawnOther.Get(1).SetString(CapeSpawnText(kCapeSessionOther, "Ann", 160, 226, false));
    m_server.SendCall(spawnOther);
    ASSERT_TRUE(RunUntil([&] { return Avatar(kCapeSessionOther) && GameLogic()->GetLocalPlayer(); }));
    SendCall(kCapeSessionOther, "OnSetClothing",
             {VariantFromVector3({0, 0, 0}), VariantFromVector3({0, 0, 0}),
              VariantFromVector3({static_cast<float>(kCapeSessionCape), 0, 0}), VariantFromUint32(0xB4C8F0FF),
              VariantFromVector3({0, 0, 0})});
    NetAvatar* other = Avatar(kCapeSessionOther);
    ASSERT_TRUE(RunUntil([&] { return other->m_clothes[kSlotBack] == kCapeSessionCape; }));
    RunFor(200);

    // The shadow pass draws the same cells first, black at half strength: a colour without colour
    // bytes keeps its own.
    constexpr uint32_t kShadow = 0x00000080;
    const std::set<std::pair<int32_t, int32_t>> waving{{0, 1}, {1, 1}, {2, 1}, {3, 1}};
    const auto before = CapeSpritesOfAFrame();
    ASSERT_EQ(before.size(), 2u) << ::testing::PrintToString(before);
    EXPECT_TRUE(waving.contains(before[1].first));
    EXPECT_EQ(before[0], std::make_pair(before[1].first, kShadow));
    EXPECT_EQ(before[1].second, 0xE258EAFFu);

    SendCall(kCapeSessionOther, "OnRiftCape",
             {VariantFromUint32(kCapeSessionFlags), VariantFromUint32(kCapeSessionCapeColor),
              VariantFromUint32(kCapeSessionSecondCape), VariantFromUint32(kCapeSessionTrimColor),
              VariantFromUint32(kCapeSessionSecondTrim), VariantFromUint32(10)});
    ASSERT_TRUE(RunUntil([&] { return other->m_serverValues.riftCape.values[0] == kCapeSessionCapeColor; }));
    Frame();
    const std::vector<std::pair<std::pair<int32_t, int32_t>, uint32_t>> expected{
        {{5, 0}, kShadow}, {{5, 0}, kShadow}, {{4, 1}, kShadow},
        {{5, 0}, kCapeSessionCapeColor}, {{5, 0}, kCapeSessionCapeColor}, {{4, 1}, kCapeSessionTrimColor}};
    EXPECT_EQ(CapeSpritesOfAFrame(), expected);
}

}  // namespace
