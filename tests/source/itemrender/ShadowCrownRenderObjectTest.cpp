// The shadow crown and the sorcerer tunic on the lab's avatar: the crown's overlay by state time,
// its colour rules and emitters; the tunic's colour from the block underfoot and its effects.
#include "itemrender/ShadowCrownRenderObject.h"
#include "itemrender/SorcererTunicRenderObject.h"
#include "items/ItemsAccess.h"
#include "itemrender/kit/FrameCycle.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kShadowCrown = 10330;
constexpr uint16_t kSorcererTunic = 6892;
constexpr uint32_t kTunicOwnColor = 0x112233FF;
constexpr uint16_t kTunicBlock = 20;
constexpr uint32_t kTunicBlockColor = 0x4080C0FF;
constexpr uint16_t kTunicDie = 5398;
constexpr uint32_t kTunicDieFaceColor = 0x0A0B0CFF;

using testsupport::ItemDrawRow;

class ShadowCrownRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    ShadowCrownRenderObjectTest()
    {
        AddItem(kShadowCrown, kSlotHat, 3, 1).extraFile = "game/particles9.hxtex";
        AddItem(kSorcererTunic, kSlotShirt, 0, 1, "particles8.hxtex");
        AddItem(kSorcererTunic + 1, kSlotShirt).baseColor = kTunicOwnColor;
        AddItem(kTunicBlock, kSlotHat);
        AddItem(kTunicBlock + 1, kSlotHat).baseColor = kTunicBlockColor;
        AddItem(kTunicDie, kSlotHat);
        AddItem(kTunicDie + 1, kSlotHat);
        AddItem(5475, kSlotHat).baseColor = kTunicDieFaceColor;
    }
};

// Punching shows (7, 2) and (7, 3) in turn every 100 ms of the punch state, from its first frame;
// in the air the four jump cells 6 pixels lower; the crown's own cell comes last, 16 up.
TEST_F(ShadowCrownRenderObjectTest, OverlayFollowsTheStateTime)
{
    AvatarRenderData& d = Wear({kShadowCrown, 0, 0, 0, 0, 0, 0, 0, 0});
    auto* crown = RegistryObject<ShadowCrownRenderObject>(kShadowCrown);
    ASSERT_NE(crown, nullptr);
    ASSERT_NE(crown->m_pCrownSurface, nullptr);
    Frame(100);
    HoldPunch(true);
    for (const int32_t row : {2, 3, 2, 3}) {
        Frame(100);
        ASSERT_EQ(d.m_animState, kAnimPunch);
        const std::vector<ItemDrawRow> overlay = DrawsOf(crown->m_pCrownSurface);
        ASSERT_EQ(overlay.size(), 1u);
        EXPECT_EQ((ItemCell{overlay[0].cellX, overlay[0].cellY}), (ItemCell{7, row}));
        const std::vector<ItemDrawRow> own = DrawsOf(crown->m_pSurface);
        ASSERT_FALSE(own.empty());
        EXPECT_EQ((ItemCell{own.back().cellX, own.back().cellY}), (ItemCell{3, 1}));
        EXPECT_EQ(own.back().at, overlay[0].at);
    }
    HoldPunch(false);
    // A second update within one tick counts the time once.
    const int32_t before = crown->GetState(&d)->m_stateTimeMs;
    crown->Update();
    EXPECT_EQ(crown->GetState(&d)->m_stateTimeMs, before);

    while (d.m_animState == kAnimPunch)
        Frame(100);
    for (const int32_t column : {4, 5, 6, 7, 4}) {
        Fly(-40.0f);
        Update(100);
        d.m_animState = kAnimAir;
        Draw();
        const std::vector<ItemDrawRow> overlay = DrawsOf(crown->m_pCrownSurface);
        ASSERT_EQ(overlay.size(), 1u);
        EXPECT_EQ((ItemCell{overlay[0].cellX, overlay[0].cellY}), (ItemCell{column, 7}));
        EXPECT_NEAR(overlay[0].at.y, DrawsOf(crown->m_pSurface).back().at.y + 6.0f, 0.01f);
    }
}

// A colour of 0 or a negative word draws white; a translucent pass draws nothing unless the avatar
// is drawn as a pet.
TEST_F(ShadowCrownRenderObjectTest, CrownColours)
{
    AvatarRenderData& d = Wear({kShadowCrown, 0, 0, 0, 0, 0, 0, 0, 0});
    Frame();
    auto* crown = RegistryObject<ShadowCrownRenderObject>(kShadowCrown);
    struct Case {
        uint32_t clothes;
        uint8_t asPet;
        size_t draws;
        uint32_t color;
    };
    const Case cases[] = {
        {0, 0, 1, 0xFFFFFFFF},
        {0x80FF00FF, 0, 1, 0xFFFFFFFF},
        {0x123456FF, 0, 1, 0x123456FF},
        {0x12345660, 0, 0, 0},
        {0x12345660, 1, 1, 0x12345660},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clothes);
        d.m_drawnAsPet = c.asPet;
        LogDraws();
        crown->RenderHat(50.0f, 80.0f, kShadowCrown, c.clothes, false);
        const std::vector<ItemDrawRow> own = DrawsOf(crown->m_pSurface);
        ASSERT_EQ(own.size(), c.draws);
        if (c.draws != 0) {
            EXPECT_EQ(own[0], (ItemDrawRow{3, 1, {50.0f, 64.0f}, c.color, false}));
        }
    }
}

// The hat slot burns 548 21 pixels above the avatar; the feet run 577 and 578 while the avatar
// moves at 0.1 px/s or more, 8 pixels behind it. The device shirt puts the flame out; asleep, all
// stop.
TEST_F(ShadowCrownRenderObjectTest, CrownEmitters)
{
    AvatarRenderData& d = Wear({kShadowCrown, 0, 0, 0, 0, 0, 0, 0, 0});
    Walk(20.0f);
    Frame();
    Frame();
    ParticleEmitter& flame = SlotEmitter(kSlotHat);
    EXPECT_EQ(flame.m_vars.m_effectType, 548);
    EXPECT_EQ(flame.m_vars.m_offset, (CL_Vec2<float>{0.0f, -21.0f}));
    for (const int32_t type : {577, 578}) {
        const std::vector<ParticleEmitter*> walk = RunningEmitters(type);
        ASSERT_EQ(walk.size(), 1u) << type;
        EXPECT_EQ(walk[0]->m_vars.m_offset, (CL_Vec2<float>{-8.0f, 0.0f}));
    }
    Walk(0.05f);
    Frame();
    EXPECT_TRUE(RunningEmitters(577).empty());
    EXPECT_TRUE(RunningEmitters(578).empty());
    EXPECT_TRUE(flame.m_bActive);

    ChangeClothes({kShadowCrown, 10048, 0, 0, 0, 0, 0, 0, 0});
    Frame();
    EXPECT_FALSE(flame.m_bActive);
    ChangeClothes({kShadowCrown, 0, 0, 0, 0, 0, 0, 0, 0});
    Walk(20.0f);
    Frame();
    ASSERT_TRUE(flame.m_bActive);
    ASSERT_EQ(RunningEmitters(577).size(), 1u);
    Update();
    d.m_animState = kAnimSleep;
    RegistryObject<ShadowCrownRenderObject>(kShadowCrown)->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(flame.m_bActive);
    EXPECT_TRUE(RunningEmitters(577).empty());
}

// The tunic takes the seed colour of the block underfoot (item + 1), a die's face colour by the
// face it shows, and its own seed colour in the air, while hidden or over a block without a seed.
TEST_F(ShadowCrownRenderObjectTest, TunicColourFromTheGround)
{
    AvatarRenderData& d = Wear({0, kSorcererTunic, 0, 0, 0, 0, 0, 0, 0});
    Tile* ground = GetGroundTileUnderAvatar(Owner());
    ASSERT_NE(ground, nullptr);
    auto* tunic = RegistryObject<SorcererTunicRenderObject>(kSorcererTunic);
    ASSERT_NE(tunic, nullptr);
    // The database's last record has no seed after it.
    const auto lastItem = static_cast<uint16_t>(GetItemInfoManager()->GetItemCount() - 1);
    struct Case {
        uint16_t block;
        int32_t state;
        bool onGround;
        uint32_t hidden;
        uint32_t color;
    };
    const Case cases[] = {
        {kTunicBlock, -1, true, 0, kTunicBlockColor},     {kTunicBlock, -1, false, 0, kTunicOwnColor},
        {kTunicBlock, -1, true, 0x10000, kTunicOwnColor}, {kTunicDie, 2, true, 0, kTunicDieFaceColor},
        {kTunicDie, 7, true, 0, 0xFFFFFFFF},              {lastItem, -1, true, 0, kTunicOwnColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.block << " state " << c.state);
        ground->SetForegroundRaw(c.block);
        ground->m_stateValue = c.state;
        Update();
        d.m_onGround = c.onGround;
        d.m_ownerStateFlags = c.hidden;
        Draw();
        const auto* logics = dynamic_cast<SorcererTunicOfMysteryLogics*>(d.FindLogics(kSorcererTunic));
        ASSERT_NE(logics, nullptr);
        EXPECT_EQ(logics->m_colorWord, c.color);
    }
    // 0x4080C0FF: red 0xC0, green 0x80, blue 0x40, and the overlay in that colour.
    ground->SetForegroundRaw(kTunicBlock);
    Walk(0.0f);
    d.m_ownerStateFlags = 0;
    Frame();
    const auto* logics = dynamic_cast<SorcererTunicOfMysteryLogics*>(d.FindLogics(kSorcererTunic));
    EXPECT_NEAR(logics->m_color.r, 0xC0 / 255.0f, 1e-6f);
    EXPECT_NEAR(logics->m_color.g, 0x80 / 255.0f, 1e-6f);
    EXPECT_NEAR(logics->m_color.b, 0x40 / 255.0f, 1e-6f);
    LogDraws();
    tunic->RenderShirt(50.0f, 80.0f, kSorcererTunic, 0xFFFFFFFF, 0xFFFFFFFF, false);
    const std::vector<ItemDrawRow> drawn = DrawsOf(tunic->m_pSurface);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], (ItemDrawRow{5, 1, {50.0f, 80.0f}, 0xFFFFFFFF, false}));
    EXPECT_EQ(drawn[1], (ItemDrawRow{4, 1, {50.0f, 80.0f}, kTunicBlockColor, false}));
}

// The shirt slot runs 86 in the tunic's colour, set up afresh every frame; punching adds the
// sparks (87) in that colour, which stop with the punch; hidden, both stop.
TEST_F(ShadowCrownRenderObjectTest, TunicEffects)
{
    AvatarRenderData& d = Wear({0, kSorcererTunic, 0, 0, 0, 0, 0, 0, 0});
    GetGroundTileUnderAvatar(Owner())->SetForegroundRaw(kTunicBlock);
    Walk(0.0f);
    Frame();
    Frame();
    ParticleEmitter& glow = SlotEmitter(kSlotShirt);
    EXPECT_EQ(glow.m_vars.m_effectType, 86);
    const ParticleColor blockColor{0xC0 / 255.0f, 0x80 / 255.0f, 0x40 / 255.0f};
    EXPECT_EQ(glow.m_vars.m_color, blockColor);
    HoldPunch(true);
    Frame();
    Frame();
    std::vector<ParticleEmitter*> sparks = RunningEmitters(87);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->m_vars.m_color, blockColor);
    HoldPunch(false);
    while (d.m_animState == kAnimPunch)
        Frame();
    EXPECT_TRUE(RunningEmitters(87).empty());
    d.m_ownerStateFlags = 0x10000;
    Update();
    EXPECT_FALSE(glow.m_bActive);
}

}  // namespace
