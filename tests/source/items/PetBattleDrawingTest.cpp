// A pet battle's pets drawn by the avatar renderer's pet drawer: the tint each pet gets from its
// action and its side's statuses (and the statuses that stop its animation), which pets each pass
// draws, and a picture of a battle with its HUD compared with the reviewed reference/pet-battle.png
// (Ann's active pet tinted by status 13, Bob's fainted bench pet dark, the bars and names below).
// The pets' sheets are test pictures of coloured 32-pixel cells.
// A pixel counts as different when a channel is more than 8 away; at most 1% may differ.
#include "avatar/AvatarRenderer.h"
#include "avatar/PetRenderer.h"
#include "engine/core/BaseApp.h"
#include "engine/renderer/RenderBatcher.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "items/PetBattle.h"
#include "items/PetBattleList.h"
#include "tests/source/items/BattleTestSupport.h"
#include "tests/support/avatar/RegistryAvatarLabHost.h"
#include "tests/support/engine/AppRenderTest.h"
#include "tests/support/engine/Screenshot.h"
#include "tests/support/engine/TextureFileImage.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/particles/RecordingFrameDrawer.h"
#include "world/WorldCamera.h"

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

#include <vector>

namespace {

// Builds a small battle from a start message, poses its pets by writing to them directly, and
// checks what the avatar renderer draws. The fixture first sets up two pet items, their sheets and
// a host that knows both players. Two tests put a recording drawer into the renderer through
// DrawnAt and then read positions, tints and animation times; the picture test keeps the
// renderer's own drawer and paints inside an application frame. The item manager, battle list,
// battle host and renderer outlive a fixture, so its destructor resets them.
constexpr int32_t kDrawnBattle = 21;
// Walking pets, each with its own sheet.
constexpr int32_t kWalkerBattlePet = 400;
constexpr int32_t kOtherBattlePet = 402;
constexpr uint32_t kBattlePictureWidth = 320;
constexpr uint32_t kBattlePictureHeight = 160;

// A sheet of 32-pixel cells, each a pet of the colour with a dark eye.
testsupport::PictureFunction BattlePetSheet(testsupport::PictureColor body)
{
    // The colour is captured by copy because the function is called after this one has returned.
    // The body covers pixels 6 to 26 across and 10 to 30 down in a cell; the eye covers 19 to 22
    // and 14 to 17. The eye sits right of the middle, so a pet drawn mirrored looks different in
    // the picture.
    return [body](int32_t x, int32_t y) -> testsupport::PictureColor {
        const int32_t cx = x % 32;
        const int32_t cy = y % 32;
        if (cx < 6 || cx > 26 || cy < 10 || cy > 30)
            return {};
        if (cx > 18 && cx < 23 && cy > 13 && cy < 18)
            return {20, 20, 20, 255};
        return body;
    };
}

class PetBattleDrawingTest : public testsupport::AppRenderTest {
protected:
    PetBattleDrawingTest() : AppRenderTest(kBattlePictureWidth, kBattlePictureHeight)
    {
        const struct {
            int32_t id;
            const char* sheet;
            testsupport::PictureColor body;
        } pets[] = {{kWalkerBattlePet, "game/battle_pet_a.hxtex", {240, 150, 40, 255}},
                    {kOtherBattlePet, "game/battle_pet_b.hxtex", {40, 200, 190, 255}}};
        for (const auto& pet : pets) {
            WriteProgramFile(pet.sheet, testsupport::MakePictureTextureFile(256, 64, 256, 64, true, BattlePetSheet(pet.body)));
            ItemInfo& item = m_items.Item(pet.id);
            item.visualEffect = 6;
            item.extraFile = pet.sheet;
        }
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
        m_renderer = GetAvatarRenderer();
        ClearPetBattles();
        SetBattleHost(&m_battleHost);
        m_battleHost.avatars[5] = {70.0f, 70.0f, 90.0f, 100.0f};
        m_battleHost.avatars[6] = {230.0f, 70.0f, 250.0f, 100.0f};
        m_battleHost.localNetId = 5;
        // The tick stands still unless a test sets it, and it is large enough for a message time
        // to be set 1000 before it.
        m_battleHost.tick = 20000;
        m_camera.m_screenSize = {static_cast<float>(kBattlePictureWidth), static_cast<float>(kBattlePictureHeight)};
    }
    ~PetBattleDrawingTest() override
    {
        // The host is a member of this fixture, so the shared pointer to it must be reset before
        // the members go.
        ClearPetBattles();
        SetBattleHost(nullptr);
        // The renderer's pictures belong to this application's resources.
        DestroyAvatarRenderer();
        testsupport::ItemsDatBuilder().LoadInto(*GetItemInfoManager());
    }

    // Ann (5) and Bob (6) with their pets at their points after the opening walk.
    PetBattle& StartBattle(int32_t annActive, int32_t annBench, int32_t bobActive, int32_t bobBench)
    {
        // The first ability of each pet is the item that decides its look; the rest keep the
        // defaults of StartSideBytes.
        StartSideBytes sides[2];
        sides[0].name = "Ann";
        sides[0].netId = 5;
        sides[0].abilities[0][0] = annActive;
        sides[0].abilities[1][0] = annBench;
        sides[1].name = "Bob";
        sides[1].netId = 6;
        sides[1].abilities[0][0] = bobActive;
        sides[1].abilities[1][0] = bobBench;
        DeliverPetBattleStart(kDrawnBattle, sides);
        PetBattle& battle = *FindPetBattle(kDrawnBattle);
        // 40 steps of a sixtieth of a second make about 0.67 seconds.
        for (int frame = 0; frame < 40; ++frame)
            battle.Update(1.0f / 60.0f);
        return battle;
    }

    // The world positions of the frames one call draws.
    std::vector<CL_Vec2<float>> DrawnAt(PetBattle& battle, int32_t pass)
    {
        LogDraws();
        battle.DrawPets(0, pass);
        std::vector<CL_Vec2<float>> points;
        for (const testsupport::RecordedFrame& frame : m_log.m_frames)
            points.push_back(frame.frame.worldPos);
        return points;
    }

    void LogDraws()
    {
        // Frames of an earlier call must go first, or the counts and positions of two draws would
        // mix. The renderer keeps a pointer to m_log, which is why the destructor destroys the
        // renderer while m_log still exists.
        m_log.m_frames.clear();
        m_renderer->SetFrameDrawer(&m_log);
    }

    testsupport::RegistryAvatarLabHost m_avatarHost;
    testsupport::ItemsDatBuilder m_items;
    AvatarRenderer* m_renderer = nullptr;
    testsupport::RecordingFrameDrawer m_log;
    RecordingBattleHost m_battleHost;
    WorldCamera m_camera;
};

TEST_F(PetBattleDrawingTest, PetsAreTintedByTheirActionAndTheirSidesStatuses)
{
    // The tint is written as red, green, blue and alpha bytes; still says that drawing must put
    // the animation time back to 0.
    struct TintCase {
        const char* name;
        std::vector<int32_t> statuses;
        uint32_t action;
        int32_t slot;
        uint32_t tint;
        bool still;
    };
    // The rows for actions 3 and 9 carry status 13 yet expect no stopped animation, so those
    // actions override more than the tint. With 13 and then 3 added, the pet does not get status
    // 3's own 0x6464FFFF, so the last one added does not win. Status 51 touches only the alpha:
    // 0xC167FFFF becomes 0xC167FF80.
    const TintCase cases[] = {
        {"idle", {}, 11, 0, 0xFFFFFFFF, false},
        {"fainted, whatever the statuses", {13}, 3, 0, 0x323232FF, false},
        {"walking back after a hit", {13}, 9, 0, 0x6464FFFF, false},
        {"status 3", {3}, 11, 0, 0x6464FFFF, false},
        {"status 27", {27}, 11, 0, 0xC167FFFF, false},
        {"status 57", {57}, 11, 0, 0x64FFFFFF, false},
        {"status 11", {11}, 11, 0, 0x64FF64FF, false},
        {"a later status wins", {13, 3}, 11, 0, 0xFFFF64FF, true},
        {"status 6 stops the animation only", {6}, 11, 0, 0xFFFFFFFF, true},
        {"status 51 halves the alpha", {51}, 11, 0, 0xFFFFFF80, false},
        {"status 51 over another tint", {27, 51}, 11, 0, 0xC167FF80, false},
        {"the bench pet ignores the statuses", {13, 51}, 11, 1, 0xFFFFFFFF, false},
    };
    PetBattle& battle = StartBattle(kWalkerBattlePet, kWalkerBattlePet, kWalkerBattlePet, kWalkerBattlePet);
    for (const TintCase& test : cases) {
        SCOPED_TRACE(test.name);
        // One battle serves all the rows, so the slots are emptied or a status would leak into the
        // next row.
        for (PetBattleStatus& status : battle.GetSide(0).statuses)
            status = PetBattleStatus();
        for (const int32_t status : test.statuses)
            battle.AddStatus(0, status, 1, 0);
        PetRenderData& pet = battle.GetSide(0).pets[static_cast<size_t>(test.slot)].render;
        pet.m_mode = test.action;
        // Any time but 0 will do: it lets a reset by the drawing show. No Update runs between here
        // and the check, so nothing else moves it.
        pet.m_animTime = 0.5f;
        // Pass 0 draws both pets of both sides. The tint is set while drawing, so the checks below
        // mean nothing unless this holds.
        ASSERT_EQ(DrawnAt(battle, 0).size(), 4u);
        EXPECT_EQ(pet.m_color, test.tint);
        EXPECT_EQ(pet.m_animTime == 0.0f, test.still);
    }
    // The pineapple arena holds every pet still.
    battle.SetArena(45);
    // This pet's side has no statuses, so only the arena can stop its animation.
    battle.GetSide(1).pets[1].render.m_animTime = 0.5f;
    DrawnAt(battle, 0);
    EXPECT_EQ(battle.GetSide(1).pets[1].render.m_animTime, 0.0f);
}

TEST_F(PetBattleDrawingTest, PassOneDrawsTheActivePetsAndPassTwoTheBenchPets)
{
    PetBattle& battle = StartBattle(kWalkerBattlePet, kWalkerBattlePet, kWalkerBattlePet, kWalkerBattlePet);
    const auto at = [&](int32_t side, int32_t slot) { return battle.GetSide(side).pets[static_cast<size_t>(slot)].render.m_pos; };
    // The order counts too: side 0 comes before side 1. Positions can be compared exactly because
    // these pets do not hover.
    EXPECT_EQ(DrawnAt(battle, 1), (std::vector<CL_Vec2<float>>{at(0, 0), at(1, 0)}));
    EXPECT_EQ(DrawnAt(battle, 2), (std::vector<CL_Vec2<float>>{at(0, 1), at(1, 1)}));
    EXPECT_EQ(DrawnAt(battle, 0).size(), 4u);
    // The ended battle's record can still be asked to draw, and it must then draw nothing.
    battle.End();
    EXPECT_TRUE(DrawnAt(battle, 0).empty());
}

TEST_F(PetBattleDrawingTest, ABattleMatchesTheReviewedPicture)
{
    // The two sides have their kinds crosswise, so a swap of active and bench pet shows in the
    // picture.
    PetBattle& battle = StartBattle(kWalkerBattlePet, kOtherBattlePet, kOtherBattlePet, kWalkerBattlePet);
    // The updates below use up about 667 of the 5000 milliseconds, so the status is still running
    // when the picture is taken.
    battle.AddStatus(0, 13, 1, 5000);
    // Only the health is set; Update notices the 0 and lays the pet down, for which the 40 steps
    // below give it time.
    battle.GetSide(1).pets[1].health = 0;
    for (int frame = 0; frame < 40; ++frame)
        battle.Update(1.0f / 60.0f);
    battle.GetSide(0).message = "Trample";
    // The message is one second old, since updating the battle does not move the host's tick.
    battle.GetSide(0).messageTick = m_battleHost.tick - 1000;
    // The connection ends with this scope, so the signal cannot call the lambda after the locals
    // it refers to are gone.
    const boost::signals2::scoped_connection drawing = m_app->RenderSignal.connect([&](VariantList*) {
        FillBackground(0x405060FF);
        // The bench pets go first so that the active pets, and then the HUD, are painted over
        // them.
        battle.DrawPets(0, 2);
        battle.DrawPets(0, 1);
        battle.DrawHud(m_camera, 150.0f);
        // Batched drawing has to be flushed inside the frame, or it would not be in the
        // framebuffer compared below.
        g_globalBatcher.Flush();
    });
    RunFrame();
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), "tests/source/items/reference/pet-battle.png", 8,
                                        0.01);
}

}  // namespace
