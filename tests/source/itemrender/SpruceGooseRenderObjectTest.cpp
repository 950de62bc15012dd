// The two pets worn by the lab's avatar, drawn through their pet layer with the pet record set by
// hand: the goose's still cell, idle cycle and motion cells, its side of the pet's point and the
// second goose under hat 7390; the supgon's cells, its breath from the face-slot emitter and its
// follower.
#include "itemrender/SpruceGooseRenderObject.h"
#include "itemrender/SupgonRenderObject.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kSpruceGoose = 10506;
constexpr uint16_t kSupgon = 7748;
constexpr uint16_t kGooseTwinHat = 7390;
// A tick at the start of a goose idle cycle (36 cells of 100 ms).
constexpr uint32_t kGooseCycleStart = 3600u * 300u;

class SpruceGooseRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    SpruceGooseRenderObjectTest()
    {
        AddItem(kSpruceGoose, kSlotHand);
        AddItem(kSupgon, kSlotFace);
        AddItem(kGooseTwinHat, kSlotHat);
    }
    // Dressed in `clothes` after one frame, the pet at (60, 150) facing right and at rest.
    template <typename T>
    T* WearPet(const std::array<uint16_t, 9>& clothes, uint16_t item)
    {
        AvatarRenderData& d = Wear(clothes);
        Frame();
        T* object = RegistryObject<T>(item);
        EXPECT_NE(object, nullptr);
        if (object) {
            object->m_pAvatarRenderData = &d;
            object->m_pAvatarRenderer = m_renderer;
        }
        PetRenderData& pet = Owner().m_pet;
        pet.m_pos = {60.0f, 150.0f};
        pet.m_facingLeft = 0;
        pet.m_velocity = {};
        pet.m_turnTimer = 0.0f;
        pet.m_trail[0] = {};
        pet.m_itemId = item;
        d.m_animState = kAnimStand;
        d.m_velocity = {};
        return object;
    }
    std::vector<ItemSpriteRow> Pets(const char* sheet) { return SpritesOf(LoadItemSheet(sheet)); }
    template <typename T>
    std::vector<ItemSpriteRow> DrawPetAt(T* object, uint32_t now, const char* sheet)
    {
        m_host.nowTick = now;
        LogDraws();
        object->RenderPet();
        return Pets(sheet);
    }
};

// Still after moving, the goose shows (0, 0) for 3 s, then its idle cycle with two blinks at cells
// 21 and 34 of 36.
TEST_F(SpruceGooseRenderObjectTest, GooseStillThenIdleBlinks)
{
    auto* goose = WearPet<SpruceGooseRenderObject>({0, 0, 0, 0, 0, kSpruceGoose, 0, 0, 0}, kSpruceGoose);
    ASSERT_NE(goose, nullptr);
    PetRenderData& pet = Owner().m_pet;
    pet.m_trail[0].velocityX = 2.0f;
    DrawPetAt(goose, kGooseCycleStart, "game/pets/p_spg.hxtex");
    pet.m_trail[0].velocityX = 0.0f;
    struct Case {
        uint32_t ms;
        ItemCell cell;
    };
    const Case cases[] = {{100, {0, 0}}, {2100, {0, 0}}, {2900, {0, 0}}, {3400, {1, 0}},
                          {3500, {2, 0}}, {5700, {1, 0}}, {5800, {2, 0}}, {5900, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        const std::vector<ItemSpriteRow> drawn = DrawPetAt(goose, kGooseCycleStart + c.ms, "game/pets/p_spg.hxtex");
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].cellX, c.cell.x);
        EXPECT_EQ(drawn[0].cellY, c.cell.y);
    }
}

// Rising or falling shows one cell whatever the sideways motion; walking plays three cells facing
// the owner's way; punching shows (0, 1). The goose stands 8 pixels behind the pet's point, ahead
// of it when the pet faces left unless it rests on the owner's left.
TEST_F(SpruceGooseRenderObjectTest, GooseCellsAndSideByMotion)
{
    struct Case {
        const char* name;
        CL_Vec2<float> motion;
        uint8_t state;
        bool petFacingLeft;
        CL_Vec2<float> petVelocity;
        ItemCell cell;
        float side;
        bool mirror;
    };
    const Case cases[] = {
        {"rising", {3.0f, -2.0f}, kAnimStand, false, {1.0f, 0.0f}, {6, 0}, -8.0f, false},
        {"falling", {0.0f, 2.0f}, kAnimStand, false, {1.0f, 0.0f}, {7, 0}, -8.0f, false},
        {"walking", {3.0f, 0.0f}, kAnimStand, true, {1.0f, 0.0f}, {3, 0}, 8.0f, true},
        {"punching", {0.0f, 0.0f}, kAnimPunch, false, {0.0f, 0.0f}, {0, 1}, -8.0f, true},
        {"resting on the owner's left", {0.0f, 0.0f}, kAnimStand, true, {0.0f, 0.0f}, {0, 0}, -8.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* goose = WearPet<SpruceGooseRenderObject>({0, 0, 0, 0, 0, kSpruceGoose, 0, 0, 0}, kSpruceGoose);
        ASSERT_NE(goose, nullptr);
        AvatarRenderData& d = Record();
        d.m_facingLeft = 1;
        d.m_animState = c.state;
        PetRenderData& pet = Owner().m_pet;
        pet.m_trail[0].velocityX = c.motion.x;
        pet.m_trail[0].velocityY = c.motion.y;
        pet.m_facingLeft = c.petFacingLeft;
        pet.m_velocity = c.petVelocity;
        const std::vector<ItemSpriteRow> drawn =
            DrawPetAt(goose, kGooseCycleStart, "game/pets/p_spg.hxtex");
        ASSERT_EQ(drawn.size(), 1u);
        const CL_Vec2<float> at{60.0f + c.side, 150.0f};
        testsupport::ExpectSprites(drawn, {{c.cell.x, c.cell.y, at, {1, 1}, 2, 0xFFFFFFFF, 0.0f, at, c.mirror}});
    }
}

// Hat 7390 brings a second goose 16 pixels to the owner's facing side of the first, at the owner's
// height, mirrored by the owner's facing.
TEST_F(SpruceGooseRenderObjectTest, GooseTwinUnderTheHat)
{
    auto* goose =
        WearPet<SpruceGooseRenderObject>({kGooseTwinHat, 0, 0, 0, 0, kSpruceGoose, 0, 0, 0}, kSpruceGoose);
    ASSERT_NE(goose, nullptr);
    AvatarRenderData& d = Record();
    for (const bool facingLeft : {false, true}) {
        SCOPED_TRACE(facingLeft);
        d.m_facingLeft = facingLeft;
        const std::vector<ItemSpriteRow> drawn = DrawPetAt(goose, kGooseCycleStart, "game/pets/p_spg.hxtex");
        ASSERT_EQ(drawn.size(), 2u);
        const CL_Vec2<float> first{52.0f, 150.0f};
        const CL_Vec2<float> twin{first.x + (facingLeft ? -16.0f : 16.0f), d.m_pos.y};
        testsupport::ExpectSprites({drawn[1]}, {{drawn[1].cellX, drawn[1].cellY, twin, {1, 1}, 2, 0xFFFFFFFF, 0.0f,
                                                 first, facingLeft}});
    }
}

// The dragon plays three idle cells at 200 ms and its punch cell facing the owner's way; with hat
// 7390 a second dragon follows a smoothed point ahead of the pet.
TEST_F(SpruceGooseRenderObjectTest, SupgonCellsAndFollower)
{
    auto* supgon = WearPet<SupgonRenderObject>({0, 0, 0, 0, kSupgon, 0, 0, 0, 0}, kSupgon);
    ASSERT_NE(supgon, nullptr);
    AvatarRenderData& d = Record();
    const CL_Vec2<float> at{60.0f, 150.0f};
    for (const auto& [ms, column] : {std::pair<uint32_t, int32_t>{0, 0}, {200, 1}, {400, 2}, {600, 0}}) {
        SCOPED_TRACE(ms);
        testsupport::ExpectSprites(DrawPetAt(supgon, 600000 + ms, "game/pets/p_sudr.hxtex"),
                                   {{column, 0, at, {1, 1}, 2, 0xFFFFFFFF, 0.0f, at, false}});
    }
    d.m_animState = kAnimPunch;
    d.m_facingLeft = 1;
    testsupport::ExpectSprites(DrawPetAt(supgon, 600000, "game/pets/p_sudr.hxtex"),
                               {{3, 0, at, {1, 1}, 2, 0xFFFFFFFF, 0.0f, at, true}});

    auto* twin = WearPet<SupgonRenderObject>({kGooseTwinHat, 0, 0, 0, kSupgon, 0, 0, 0, 0}, kSupgon);
    ASSERT_NE(twin, nullptr);
    const std::vector<ItemSpriteRow> drawn = DrawPetAt(twin, 600000, "game/pets/p_sudr.hxtex");
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].at, Record().m_followerPos);
    EXPECT_EQ(drawn[1].pivot, at);
    Owner().m_pet.m_itemId = 0;
    EXPECT_EQ(DrawPetAt(twin, 600000, "game/pets/p_sudr.hxtex").size(), 1u) << "not the supgon's pet";
}

// Punching with effect 12 runs the breath 203 on the face-slot emitter, kept in place at the pet's
// mouth and aimed where the owner aims; any other effect stops it, and the stopped emitter follows
// the avatar again.
TEST_F(SpruceGooseRenderObjectTest, SupgonBreathOnTheFaceSlot)
{
    auto* supgon = WearPet<SupgonRenderObject>({0, 0, 0, 0, kSupgon, 0, 0, 0, 0}, kSupgon);
    ASSERT_NE(supgon, nullptr);
    AvatarRenderData& d = Record();
    ParticleEmitter& breath = SlotEmitter(kSlotFace);
    d.m_targetPos = {200.0f, 100.0f};
    for (const bool petFacingLeft : {false, true}) {
        SCOPED_TRACE(petFacingLeft);
        Owner().m_pet.m_facingLeft = petFacingLeft;
        d.m_animState = kAnimPunch;
        d.m_punchEffectId = 12;
        supgon->UpdateEffects(&d, false, false, false, false);
        const CL_Vec2<float> mouth = Owner().m_pet.GetAnimatedPos();
        EXPECT_TRUE(breath.m_bActive);
        EXPECT_EQ(breath.m_vars.m_effectType, 203);
        EXPECT_TRUE(breath.m_vars.m_bFixedPosition);
        EXPECT_EQ(breath.m_vars.m_pos, (CL_Vec2<float>{mouth.x + (petFacingLeft ? -6.0f : 6.0f), mouth.y - 3.0f}));
        EXPECT_EQ(breath.m_vars.m_targetPos, d.m_targetPos);
    }
    d.m_punchEffectId = 13;
    supgon->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(breath.m_bActive);
    EXPECT_FALSE(breath.m_vars.m_bFixedPosition);
}

}  // namespace
