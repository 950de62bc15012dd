// The flying pets and the flying pairs worn by the lab's avatar.
#include "itemrender/Flying2PetsRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kFlyingPets = 7648;
constexpr uint16_t kFlyingPair = 7676;
constexpr const char* kFlyerSheetFile = "particles8.hxtex";
constexpr int32_t kPairFlame = 201;

class Flying2PetsRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    Flying2PetsRenderObjectTest()
    {
        AddItem(kFlyingPair, kSlotBack, 4, 2, kFlyerSheetFile);
        AddItem(kFlyingPets, kSlotChest, 1, 1, kFlyerSheetFile);
    }
    bool Heard(const std::string& file) const
    {
        const std::vector<std::string> files = testsupport::HeardSoundFiles(m_host);
        return std::find(files.begin(), files.end(), file) != files.end();
    }
};

// The pair's two flyers stand 23 pixels to each side, the second one cell to the right of the first
// and both mirrored facing left.
TEST_F(Flying2PetsRenderObjectTest, PairFlyersFlankTheAvatar)
{
    for (const bool facingLeft : {false, true}) {
        SCOPED_TRACE(facingLeft);
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kFlyingPair, 0, 0});
        Walk(0.0f);
        d.m_facingLeft = facingLeft;
        Frame();
        d.m_facingLeft = facingLeft;
        Frame();
        const std::vector<ItemDrawRow> flyers = DrawsOf(ItemSheet(kFlyingPair));
        ASSERT_EQ(flyers.size(), 2u);
        EXPECT_EQ(flyers[0].cellX, 4);
        EXPECT_EQ(flyers[1].cellX, 5);
        EXPECT_EQ(flyers[0].cellY, flyers[1].cellY);
        EXPECT_NEAR(flyers[0].at.x - flyers[1].at.x, facingLeft ? 46.0f : -46.0f, 0.01f);
        EXPECT_EQ(flyers[0].mirror, facingLeft);
        EXPECT_EQ(flyers[1].mirror, facingLeft);
    }
}

// A jump boost in the air lights the pair's flame (201) on the back slot with its sound; landing
// puts it out.
TEST_F(Flying2PetsRenderObjectTest, PairFlameBurnsFromTheJumpBoostToTheLanding)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kFlyingPair, 0, 0});
    Fly(-80.0f);
    Frame();
    EXPECT_FALSE(SlotEmitter(kSlotBack).m_bActive);
    m_host.sounds.clear();
    Owner().m_bItemJump = true;
    Fly(-80.0f);
    Frame();
    EXPECT_TRUE(SlotEmitter(kSlotBack).m_bActive);
    EXPECT_EQ(SlotEmitter(kSlotBack).m_vars.m_effectType, kPairFlame);
    EXPECT_TRUE(Heard("audio/flame_go.wav"));
    Owner().m_bItemJump = false;
    Fly(40.0f);
    Frame();
    EXPECT_TRUE(SlotEmitter(kSlotBack).m_bActive) << "still in the air";
    Walk(0.0f);
    d.m_onGround = 1;
    Frame();
    EXPECT_FALSE(SlotEmitter(kSlotBack).m_bActive);
}

// Item 7648's second pet starts on the first; it reaches its target's height at once and closes 7.6
// per second of the horizontal distance left, snapping onto the target within half a pixel. The
// target sways about the first pet (still at a multiple of 3 s for the avatar's phase 0) until the
// avatar has stood for 2 s: at 1.99 s it still sways, at 2 s it is 15 pixels in front of the avatar
// and 10 up, 8 up bare-headed. A respawn puts the second pet back on the first.
TEST_F(Flying2PetsRenderObjectTest, SecondPetFollowsTheFirstAndComesToTheFrontAtRest)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, 0, kFlyingPets});
    auto* pets = RegistryObject<Flying2PetsRenderObject>(kFlyingPets);
    ASSERT_NE(pets, nullptr);
    pets->m_pAvatarRenderData = &d;
    pets->m_pAvatarRenderer = m_renderer;
    Flying2PetsLogics* logics = pets->GetLogics();
    ASSERT_NE(logics, nullptr);
    PetRenderData& pet = Owner().m_pet;
    pet.m_pos = {60.0f, 150.0f};
    pets->OnRespawned(&d);
    EXPECT_EQ(logics->m_currentPos, pet.m_pos);

    d.m_animPhaseSeed = 0;
    m_host.gameTick = 3000 * 40;
    m_host.deltaMs = 100;
    d.m_animState = kAnimWalk;
    logics->m_currentPos = {pet.m_pos.x - 100.0f, 0.0f};
    pets->RenderPet();
    EXPECT_EQ(logics->m_targetPos, pet.m_pos);
    EXPECT_FLOAT_EQ(logics->m_currentPos.x, pet.m_pos.x - 100.0f + 0.1f * 100.0f * 7.6f);
    EXPECT_EQ(logics->m_currentPos.y, pet.m_pos.y);
    logics->m_currentPos.x = pet.m_pos.x - 0.49f;
    pets->RenderPet();
    EXPECT_EQ(logics->m_currentPos, pet.m_pos);

    d.m_animState = kAnimStand;
    d.m_facingLeft = 0;
    const CL_Vec2<float> front = d.m_pos + d.m_renderOffset + CL_Vec2<float>{15.0f, -10.0f};
    struct Case {
        const char* name;
        float idle;
        uint16_t hat;
        CL_Vec2<float> target;
    };
    const Case cases[] = {
        {"stood 1.99 s", 1.99f, testsupport::LabClothes::kHat, pet.m_pos},
        {"stood 2 s", 2.0f, testsupport::LabClothes::kHat, front},
        {"stood 2 s bare-headed", 2.0f, 0, front + CL_Vec2<float>{0.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeClothes({c.hat, 0, 0, 0, 0, 0, 0, 0, kFlyingPets});
        pets->m_pAvatarRenderData = &d;
        pet.m_idleTime = c.idle;
        pets->RenderPet();
        EXPECT_EQ(pets->GetLogics()->m_targetPos, c.target);
    }
    pets->OnRespawned(&d);
    EXPECT_EQ(pets->GetLogics()->m_currentPos, pet.m_pos);
}

}  // namespace
