// Battles in a session against the loopback game server: the server's pet battle and card battle
// records reach the battle lists and mark the world's avatars, the game's frames play the battles
// on, the world's drawing draws the pet battle's pets, and leaving the world ends them; records sent
// while no world is shown change nothing. Also what the item icons the game installs ask of it.
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "avatar/NetObjectManager.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/renderer/SurfaceAnim.h"
#include "items/ItemIconHost.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "items/PetBattle.h"
#include "items/PetBattleList.h"
#include "items/PvpCardBattle.h"
#include "items/PvpCardBattleList.h"
#include "items/TeamGameState.h"
#include "session/GameLogicComponent.h"
#include "source/hud/GameMenu.h"
#include "session/ZezuUpdatePacket.h"
#include "tests/source/items/BattleTestSupport.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t kSessionBlock = 2;
constexpr int32_t kLocalNetId = 1;
constexpr int32_t kOtherNetId = 2;
constexpr int32_t kPetBattleId = 7;
constexpr int32_t kCardBattleId = 8;
// The clothing item that shows its wearer's battle pet, and two battle pets.
constexpr int32_t kBattlePetSlotItem = 3552;
constexpr int32_t kPetBattlePet = 5012;
constexpr int32_t kCardBattlePet = 5014;

std::string BattleSpawnText(int32_t netId, const std::string& name, int32_t x, bool local)
{
    std::string text = "spawn|avatar\nnetID|" + std::to_string(netId) + "\nuserID|" + std::to_string(40 + netId) +
                       "\nname|" + name + "\ninvis|0\nmstate|0\nsmstate|0\ncolrect|0|0|20|30\nposXY|" +
                       std::to_string(x) + "|226\n";
    return local ? text + "type|local\n" : text;
}

class BattleSessionTest : public testsupport::GameSessionTest {
protected:
    BattleSessionTest()
    {
        testsupport::ItemsDatBuilder items;
        items.Place(0, 0).collisionType = 0;
        items.Place(kSessionBlock, 17);
        items.Place(kBattlePetSlotItem, 20);
        for (const int32_t pet : {kPetBattlePet, kCardBattlePet})
            items.Place(pet, 20).visualEffect = 7;
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
    }
    ~BattleSessionTest() override
    {
        // Its pictures belong to this application's resources.
        DestroyAvatarRenderer();
        ClearPetBattles();
        ClearPvpCardBattles();
        testsupport::ClearItemDatabase();
    }

    void LogOn()
    {
        StartClient(&m_server);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
    }

    // The world with the local player "Me" and "Ann" standing on its ground.
    void EnterWorldWithPlayers()
    {
        testsupport::WorldBlobBuilder blob(20, 10);
        blob.Name("ARENA");
        for (int32_t x = 0; x < 20; ++x)
            blob.Tile(x, 8).foreground = kSessionBlock;
        m_server.SendWorld(blob.Build());
        Spawn(BattleSpawnText(kLocalNetId, "Me", 100, true));
        Spawn(BattleSpawnText(kOtherNetId, "Ann", 300, false));
        ASSERT_TRUE(RunUntil([&] { return Avatar(kOtherNetId) != nullptr && GameLogic()->GetLocalPlayer() != nullptr; }));
    }

    void Spawn(const std::string& text)
    {
        VariantList call;
        call.Get(0).SetString("OnSpawn");
        call.Get(1).SetString(text);
        m_server.SendCall(call);
    }

    void LeaveWorld()
    {
        VariantList call;
        call.Get(0).SetString("OnRequestWorldSelectMenu");
        call.Get(1).SetString("");
        m_server.SendCall(call);
        ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld() == nullptr; }));
    }

    // A battle record with the battle id at +44, the side at +4 and the values at +48 and +20.
    void SendBattleRecord(ZezuPacketType type, uint8_t command, int32_t battleId, int32_t side = 0, int32_t at48 = 0,
                          int32_t at20 = 0, const std::vector<uint8_t>& extra = {})
    {
        ZezuUpdatePacket record = MakeZezuPacket(type);
        record.byte3 = command;
        record.tileX = battleId;
        record.netID = side;
        record.tileY = at48;
        record.value = at20;
        m_server.SendPacket(record, extra);
    }

    std::vector<uint8_t> PetStart() const
    {
        StartSideBytes sides[2];
        sides[0].name = "Me";
        sides[0].netId = kLocalNetId;
        sides[1].name = "Ann";
        sides[1].netId = kOtherNetId;
        return PetBattleStartBytes(0, sides);
    }

    NetAvatar* Avatar(int32_t netId) { return GameLogic()->GetNetObjectManager()->GetObjectByNetID(netId); }

    testsupport::LoopbackGameServer m_server;
};

TEST_F(BattleSessionTest, APetBattleFollowsTheServerAndEndsWithTheWorld)
{
    LogOn();
    EnterWorldWithPlayers();
    SendBattleRecord(ZEZU_PET_BATTLE, 0, 0, kOtherNetId, 5012);
    SendBattleRecord(ZEZU_PET_BATTLE, 1, kPetBattleId, 0, 0, 0, PetStart());
    ASSERT_TRUE(RunUntil([&] { return FindPetBattle(kPetBattleId) != nullptr; }));
    EXPECT_TRUE(FindPetBattle(kPetBattleId)->IsActive());
    EXPECT_TRUE(FindPetBattle(kPetBattleId)->HasLocalPlayer());
    EXPECT_EQ(Avatar(kLocalNetId)->m_petBattleID, kPetBattleId);
    EXPECT_EQ(Avatar(kOtherNetId)->m_petBattleID, kPetBattleId);
    EXPECT_EQ(Avatar(kOtherNetId)->m_battlePetItem, 5012);

    // Side 1's active pet is hit down to 40; the frames bring the shown health down to it.
    SendBattleRecord(ZEZU_PET_BATTLE, 6, kPetBattleId, 1, 60, 40);
    ASSERT_TRUE(RunUntil([&] { return FindPetBattle(kPetBattleId)->GetSide(1).pets[0].health == 40; }));
    EXPECT_TRUE(RunUntil([&] { return FindPetBattle(kPetBattleId)->GetSide(1).pets[0].displayedHealth == 40.0f; }));

    LeaveWorld();
    EXPECT_EQ(FindPetBattle(kPetBattleId), nullptr);
    EXPECT_TRUE(GetPetBattles().empty());
}

TEST_F(BattleSessionTest, BothBattlesBattlePetRecordsChangeThePetAWearerShows)
{
    LogOn();
    EnterWorldWithPlayers();
    VariantList clothes;
    clothes.Get(0).SetString("OnSetClothing");
    clothes.Get(1) = VariantFromVector3({0.0f, 0.0f, static_cast<float>(kBattlePetSlotItem)});
    clothes.Get(2) = VariantFromVector3({0.0f, 0.0f, 0.0f});
    clothes.Get(3) = VariantFromVector3({0.0f, 0.0f, 0.0f});
    clothes.Get(4) = VariantFromUint32(0xFFFFFFFF);
    m_server.SendCall(clothes, kOtherNetId);
    ASSERT_TRUE(RunUntil([&] { return Avatar(kOtherNetId)->GetWornClothes()[2] == kBattlePetSlotItem; }));

    SendBattleRecord(ZEZU_PET_BATTLE, 0, 0, kOtherNetId, kPetBattlePet);
    EXPECT_TRUE(RunUntil([&] { return Avatar(kOtherNetId)->m_pet.m_itemId == kPetBattlePet; }));
    // The card battle's record needs no battle either; it names the pet at byte 48 as well.
    SendBattleRecord(ZEZU_CARD_BATTLE, 99, 0, kOtherNetId, kCardBattlePet, 1);
    EXPECT_TRUE(RunUntil([&] { return Avatar(kOtherNetId)->m_pet.m_itemId == kCardBattlePet; }));
    EXPECT_EQ(Avatar(kLocalNetId)->m_pet.m_itemId, 0);
}

TEST_F(BattleSessionTest, ItemIconsReadTheLocalPlayersFlagTheHudsScaleAndTheFishWeights)
{
    LogOn();
    EnterWorldWithPlayers();
    SurfaceAnim flag;
    GameLogic()->GetLocalPlayer()->m_pCountryFlagSurface = &flag;
    const ItemIconHost& host = GetItemIconHost();
    EXPECT_EQ(host.GetLocalPlayerCountryFlag(), &flag);
    EXPECT_EQ(host.GetInventoryIconScale(), GetInventoryUIScale());
    // A listed fish is perfect at its own weight; an unlisted one at 200 pounds.
    EXPECT_EQ(host.GetFishPerfectWeight(3000), 15);
    EXPECT_EQ(host.GetFishPerfectWeight(3002), 200);
    GameLogic()->GetLocalPlayer()->m_pCountryFlagSurface = nullptr;
}

TEST_F(BattleSessionTest, TheGameDrawsThePetBattlesPetsWithItsWorld)
{
    LogOn();
    EnterWorldWithPlayers();
    SendBattleRecord(ZEZU_PET_BATTLE, 1, kPetBattleId, 0, 0, 0, PetStart());
    ASSERT_TRUE(RunUntil([&] { return FindPetBattle(kPetBattleId) != nullptr; }));
    GameLogic()->GetParent()->GetVar("size2d")->SetVector2({640.0f, 480.0f});
    Frame();
    // Drawing a pet gives it its tint again: an untinted pet is one the drawing did not reach.
    PetBattle& battle = *FindPetBattle(kPetBattleId);
    for (int32_t side = 0; side < 2; ++side) {
        for (PetBattlePet& pet : battle.GetSide(side).pets)
            pet.render.m_color = 0;
    }
    VariantList render = VariantListFromOne(VariantFromVector2({0.0f, 0.0f}));
    GameLogic()->GetParent()->GetFunction("OnRender")->Call(&render);
    for (int32_t side = 0; side < 2; ++side) {
        for (const PetBattlePet& pet : battle.GetSide(side).pets)
            EXPECT_EQ(pet.render.m_color, 0xFFFFFFFFu);
    }
}

TEST_F(BattleSessionTest, ACardBattlePlaysItsQueueOverFramesAndEndsWithTheWorld)
{
    LogOn();
    EnterWorldWithPlayers();
    GameLogic()->GetTeamGameState()->active = true;
    SendBattleRecord(ZEZU_CARD_BATTLE, 0, kCardBattleId, 0, 0, 0, CardBattleStartBytes(kLocalNetId, kOtherNetId));
    ASSERT_TRUE(RunUntil([&] { return FindPvpCardBattle(kCardBattleId) != nullptr; }));
    PvpCardBattle* battle = FindPvpCardBattle(kCardBattleId);
    ASSERT_TRUE(battle->IsActive());
    EXPECT_EQ(Avatar(kLocalNetId)->m_cardBattleID, kCardBattleId);
    EXPECT_EQ(Avatar(kOtherNetId)->m_cardBattleID, kCardBattleId);

    // A heal of side 1 to 90 waits in the queue and is played half a second later.
    SendBattleRecord(ZEZU_CARD_BATTLE, 3, kCardBattleId, 1, 90, 30);
    ASSERT_TRUE(RunUntil([&] { return !battle->GetSide(1).actions.empty(); }));
    EXPECT_EQ(battle->GetSide(1).health, 60);
    EXPECT_TRUE(RunUntil([&] { return battle->GetSide(1).health == 90; }, 60));

    LeaveWorld();
    EXPECT_EQ(FindPvpCardBattle(kCardBattleId), nullptr);
    EXPECT_FALSE(GameLogic()->GetTeamGameState()->active);
}

TEST_F(BattleSessionTest, BattleRecordsWithoutAWorldChangeNothing)
{
    LogOn();
    SendBattleRecord(ZEZU_PET_BATTLE, 1, kPetBattleId, 0, 0, 0, PetStart());
    SendBattleRecord(ZEZU_CARD_BATTLE, 0, kCardBattleId, 0, 0, 0, CardBattleStartBytes(kLocalNetId, kOtherNetId));
    RunFor(200);
    EXPECT_TRUE(GetPetBattles().empty());
    EXPECT_TRUE(GetPvpCardBattles().empty());
}

}  // namespace
