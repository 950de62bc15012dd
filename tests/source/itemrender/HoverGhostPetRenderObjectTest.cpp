// The hover ghost worn by the lab's avatar, its pet placed by hand at chosen distances.
#include "itemrender/HoverGhostPetRenderObject.h"
#include "avatar/PetRenderData.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kHoverGhost = 7192;
constexpr uint16_t kHoverGhostTwinHat = 7390;
constexpr const char* kHoverGhostPetSheet = "game/particles7.hxtex";

class HoverGhostPetRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    HoverGhostPetRenderObjectTest()
    {
        ItemInfo& ghost = AddItem(kHoverGhost, kSlotChest, 1, 1, "particles8.hxtex");
        ghost.extraFile = kHoverGhostPetSheet;
        ghost.overlayTexture = "particles9.hxtex";
        AddItem(kHoverGhostTwinHat, kSlotHat);
    }

    // A frame with the pet record holding `item` of movement kind `kind`, `distance` pixels to the
    // avatar's left.
    void PetFrame(uint16_t item, uint8_t kind, float distance)
    {
        Update();
        PetRenderData& pet = Owner().m_pet;
        pet.m_itemId = item;
        pet.m_recordItemId = item;
        pet.m_petType = kind;
        pet.m_trailCount = 25;
        pet.m_yOffset = -3.0f;
        pet.m_pos = Record().m_pos - CL_Vec2<float>{distance, 0.0f};
        Draw();
    }

    std::vector<testsupport::ItemDrawRow> PetDraws() const { return DrawsOf(kHoverGhostPetSheet); }
    std::vector<testsupport::ItemDrawRow> BodyDraws() const { return DrawsOf("game/particles9.hxtex"); }
};

// The pet fades in from 28 to 37 pixels away while the ghost on the body fades out by the rest.
TEST_F(HoverGhostPetRenderObjectTest, PetAndBodyGhostShareTheFadeByDistance)
{
    struct Case {
        float distance;
        uint32_t petAlpha;
        uint32_t bodyAlpha;
    };
    const Case cases[] = {{36.0f, 226, 28}, {28.0f, 0, 255}, {20.0f, 0, 255}, {37.0f, 255, 0}, {50.0f, 255, 0}};
    Wear({0, 0, 0, 0, 0, 0, 0, 0, kHoverGhost});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        PetFrame(kHoverGhost, 32, c.distance);
        const auto pet = PetDraws();
        ASSERT_EQ(pet.size(), 1u);
        EXPECT_EQ(pet[0].cellX, 0);
        EXPECT_EQ(pet[0].cellY, 0);
        EXPECT_EQ(pet[0].at, (CL_Vec2<float>{kAvatarPos.x - c.distance, kAvatarPos.y - 3.0f}));
        EXPECT_EQ(pet[0].color, 0xFFFFFF00u | c.petAlpha);
        EXPECT_EQ(Owner().m_pet.m_trailCount, 20);
        const auto body = BodyDraws();
        ASSERT_EQ(body.size(), 1u);
        EXPECT_EQ(body[0].cellX, 5);
        EXPECT_EQ(body[0].cellY, 5);
        EXPECT_EQ(body[0].color, 0xFFFFFF00u | c.bodyAlpha);
    }
}

// Another pet, or the ghost as another movement kind: no pet of this item, and the body ghost opaque.
TEST_F(HoverGhostPetRenderObjectTest, OtherPetLeavesTheBodyGhostOpaque)
{
    AddItem(3000, kSlotHand).extraFile = kHoverGhostPetSheet;
    Wear({0, 0, 0, 0, 0, 0, 0, 0, kHoverGhost});
    auto* ghost = RegistryObject<HoverGhostPetRenderObject>(kHoverGhost);
    ASSERT_NE(ghost, nullptr);
    for (const auto& [item, kind] : {std::pair<uint16_t, uint8_t>{3000, 32}, {kHoverGhost, 5}}) {
        PetFrame(item, kind, 50.0f);
        ghost->m_pAvatarRenderData = &Record();
        EXPECT_FALSE(ghost->HasPet());
        const auto body = BodyDraws();
        ASSERT_EQ(body.size(), 1u);
        EXPECT_EQ(body[0].color, 0xFFFFFFFFu);
    }
}

// The body ghost shows only in an opaque pass: a pass colour of alpha 224 hides it, 225 shows it.
TEST_F(HoverGhostPetRenderObjectTest, BodyGhostNeedsAnOpaquePass)
{
    Wear({0, 0, 0, 0, 0, 0, 0, 0, kHoverGhost});
    PetFrame(kHoverGhost, 32, 20.0f);
    auto* ghost = RegistryObject<HoverGhostPetRenderObject>(kHoverGhost);
    ASSERT_NE(ghost, nullptr);
    for (const auto& [tint, drawn] : {std::pair<uint32_t, size_t>{0xFFFFFFE0, 0}, {0xFFFFFFE1, 1}}) {
        LogDraws();
        ghost->m_pAvatarRenderData = &Record();
        ghost->RenderFront(10.0f, 20.0f, tint);
        EXPECT_EQ(BodyDraws().size(), drawn) << std::hex << tint;
    }
}

// Under the twin hat a second ghost follows the first 34 pixels along the avatar's facing.
TEST_F(HoverGhostPetRenderObjectTest, TwinHatAddsASecondGhost)
{
    Wear({kHoverGhostTwinHat, 0, 0, 0, 0, 0, 0, 0, kHoverGhost});
    Record().m_followerRate = 1000.0f;
    PetFrame(kHoverGhost, 32, 50.0f);
    const auto pet = PetDraws();
    ASSERT_EQ(pet.size(), 2u);
    EXPECT_EQ(pet[1].at, (CL_Vec2<float>{kAvatarPos.x - 50.0f - 34.0f, kAvatarPos.y - 3.0f}));
}

}  // namespace
