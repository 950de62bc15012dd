// Pets drawn by the avatar renderer's pet drawer from the generated game folder: the frames each kind
// picks from its owner's motion, what a shadow pass leaves out, the second copy of hat 7390, the pet
// that particles draw at their own point, and a picture of avatars with their pets compared with the
// reviewed reference/avatar-pets.png (left to right: a walking pet beside a dressed avatar, a
// composite creature facing left beside its owner, and a two-part pet with its shadow). The pet sheets are labelled cells and the two-part pet's
// sheets outlined frames, so the picture shows which cell each pet drew.
// A pixel counts as different when a channel is more than 8 away; at most 1% may differ.
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"
#include "avatar/PetRenderer.h"
#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "source/particles/GameParticleAvatarDrawer.h"
#include "tests/support/avatar/AvatarDrawingLab.h"
#include "tests/support/engine/Screenshot.h"
#include "world/WorldRenderer.h"

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

namespace {

using testsupport::LabClothes;

constexpr const char* kPetsReference = "tests/source/avatar/reference/avatar-pets.png";
constexpr int kPetChannelTolerance = 8;
constexpr double kPetDifferingShare = 0.01;
constexpr float kPetFrame = 1.0f / 60;

// Pet items of the lab's database by pet type; the composite creature needs an id from 3952.
constexpr int32_t kWalkerPet = 400;
constexpr int32_t kTwoPartPet = 402;
constexpr int32_t kCompositePet = 3954;
constexpr int32_t kPetTwinHat = 7390;
constexpr int32_t kTreePet = 404;

// Pets whose size the record after their item chooses: kind, that record's percentage, drawn size.
struct SizedPet {
    int32_t item;
    int32_t type;
    int32_t percent;
    float size;
};
constexpr SizedPet kSizedPets[] = {
    {410, 11, 50, 0.5f}, {412, 31, 150, 1.5f}, {414, 32, 21, 0.21f}, {416, 11, 20, 1.0f},
    {418, 32, 151, 1.0f}, {420, 11, 0, 1.0f}, {422, 0, 50, 1.0f},
};

constexpr std::array<uint16_t, 9> kPetOwnerClothes = {LabClothes::kHat, LabClothes::kShirt, LabClothes::kPants,
                                                      LabClothes::kFeet, 0, 0, 0, LabClothes::kHair, 0};

class PetRendererTest : public testsupport::AvatarDrawingLab {
protected:
    PetRendererTest() : AvatarDrawingLab(320, 96)
    {
        AddPet(kWalkerPet, 0, 0x00000000);
        AddPet(kTwoPartPet, 9, 0x00000000);
        AddPet(kCompositePet, 25, 0x60C060FF);
        AddPet(kTreePet, 21, 0x40A040FF);
        m_items.Item(kTreePet).treeBase = 3;
        m_items.Item(kTreePet).treeLeaves = 4;
        m_items.Item(kPetTwinHat).bodyPart = 0;
        for (const SizedPet& sized : kSizedPets) {
            AddPet(sized.item, sized.type, 0x00000000);
            m_items.Item(sized.item + 1).sizePercentage = sized.percent;
        }
        EXPECT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
    }

    void AddPet(int32_t id, int32_t type, uint32_t firstColor)
    {
        ItemInfo& item = m_items.Item(id);
        item.visualEffect = 6;
        item.animInterval = type;
        item.extraFile = "game/pets_page1.hxtex";
        m_items.Item(id + 1).baseColor = firstColor;
    }

    // `owner` standing at `at`, wearing `clothes`, and a pet of `item` beside it with its trail
    // recorded and fully grown.
    void PlacePet(AvatarRenderData& owner, PetRenderData& pet, CL_Vec2<float> at, int32_t item,
                  const std::array<uint16_t, 9>& clothes = kPetOwnerClothes)
    {
        Dress(owner, at, clothes);
        pet.SetPetItem(static_cast<uint32_t>(item), &owner);
        pet.Update(&owner, kPetFrame);
        pet.m_scale = 1;
        pet.m_pos = {at.x + 24, at.y};
    }

    std::vector<testsupport::RecordedFrame>& DrawLogged(PetRenderData& pet, AvatarRenderData& owner, bool shadow)
    {
        LogDraws();
        DrawPetWithAttachments(&m_renderer->m_petRenderer, &pet, &owner, &pet.m_pos, shadow, 1);
        return m_log.m_frames;
    }
};

TEST_F(PetRendererTest, NothingIsDrawnWithoutAPetATrailPointOrAFreeOwner)
{
    AvatarRenderData owner;
    PetRenderData pet;
    PlacePet(owner, pet, {40, 80}, kWalkerPet);
    EXPECT_EQ(DrawLogged(pet, owner, false).size(), 1u);

    PetRenderData noTrail = pet;
    noTrail.m_trailCount = 0;
    EXPECT_TRUE(DrawLogged(noTrail, owner, false).empty());
    PetRenderData noPet = pet;
    noPet.m_itemId = 0;
    EXPECT_TRUE(DrawLogged(noPet, owner, false).empty());
    owner.m_trappedInTile = 1;
    EXPECT_TRUE(DrawLogged(pet, owner, false).empty());
}

TEST_F(PetRendererTest, AWalkerPicksItsFrameFromTheOwnersMotionAtTheOldestTrailPoint)
{
    struct Case {
        const char* name;
        float velocityX;
        float velocityY;
        uint8_t onGround;
        float actionTimer;
        int32_t column;
    };
    // Walk A at 0.1 s steps 0, 1, 0, 2: at 0.15 s a moving walker shows column 1.
    const Case cases[] = {
        {"standing", 0, 0, 1, 0, 0},   {"walking", 40, 0, 1, 0, 1},     {"rising", 40, -100, 0, 0, 3},
        {"falling", 0, 100, 0, 0, 4},  {"attacking", 40, 0, 1, 0.2f, 5},
    };
    AvatarRenderData owner;
    PetRenderData pet;
    PlacePet(owner, pet, {40, 80}, kWalkerPet);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pet.m_animTime = 0.15f;
        pet.m_trail[0].velocityX = c.velocityX;
        pet.m_trail[0].velocityY = c.velocityY;
        pet.m_trail[0].onGround = c.onGround;
        pet.m_trail[0].facing = 1;
        pet.m_actionTimer = c.actionTimer;
        const auto& frames = DrawLogged(pet, owner, false);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].frame.cellX, c.column);
        // The pet turns to the facing recorded with the trail point.
        EXPECT_TRUE(frames[0].frame.flipX);
    }
}

TEST_F(PetRendererTest, AShadowPassDrawsNoWhiteOverlays)
{
    AvatarRenderData owner;
    PetRenderData pet;
    PlacePet(owner, pet, {40, 80}, kCompositePet);
    const auto normal = DrawLogged(pet, owner, false);
    ASSERT_EQ(normal.size(), 4u);
    EXPECT_EQ(normal[0].frame.color, 0x60C060FFu);
    EXPECT_EQ(normal[1].frame.color, 0xFFFFFFFFu);
    // Body variant 1: the head sits 12 across and 23 up.
    EXPECT_EQ(normal[2].frame.worldPos, (CL_Vec2<float>{pet.m_pos.x + 12, pet.m_pos.y - 23}));

    const auto shadow = DrawLogged(pet, owner, true);
    ASSERT_EQ(shadow.size(), 2u);
    for (const auto& frame : shadow)
        EXPECT_EQ(frame.frame.color, 0x00000080u);
}

TEST_F(PetRendererTest, HatSevenThreeNinetyDrawsASecondCopyTrailingAheadOfTheOwner)
{
    for (const bool twinHat : {false, true}) {
        std::array<uint16_t, 9> clothes = kPetOwnerClothes;
        if (twinHat)
            clothes[0] = kPetTwinHat;
        AvatarRenderData owner;
        PetRenderData pet;
        PlacePet(owner, pet, {40, 80}, kWalkerPet, clothes);
        owner.m_followerPos = {pet.m_pos.x - 30, pet.m_pos.y};
        const auto& frames = DrawLogged(pet, owner, false);
        ASSERT_EQ(frames.size(), twinHat ? 2u : 1u);
        if (!twinHat)
            continue;
        // Facing right, the copy heads for 34 pixels behind the pet, starting from where it was.
        EXPECT_EQ(frames[1].frame.worldPos, (CL_Vec2<float>{pet.m_pos.x - 34, pet.m_pos.y}));
        EXPECT_EQ(owner.m_followerPos, frames[1].frame.worldPos);
    }
}

// A pet in an action that shows its punch first stretches the punch arm's cell (48 px long) from
// its base towards the action's target: thin and short while the action is young, reaching the
// target at its end; the punching pet 6756 has its own punch cells instead.
TEST_F(PetRendererTest, APunchingPetStretchesItsTetherTowardsTheTarget)
{
    AvatarRenderData owner;
    PetRenderData pet;
    PlacePet(owner, pet, {40, 80}, kWalkerPet);
    pet.m_trail[0].facing = 0;
    pet.m_facingLeft = 0;
    pet.m_showsPunch = 1;
    const CL_Vec2<float> base = pet.GetBasePos() + CL_Vec2<float>(2, 9);
    pet.m_actionTarget = base + CL_Vec2<float>(0, 96);

    struct Case {
        float actionTimer;
        bool shadow;
        CL_Vec2<float> size;
        uint32_t color;
    };
    // The seed record of the walker (item + 1) has first colour 0: its tether is drawn in it.
    const Case cases[] = {
        {0.2f, false, {0.3f, 0.4f}, 0x00000000},
        {0.3f, false, {0.1f, 0.1f}, 0x00000000},
        {0.2f, true, {0.3f, 0.4f}, 0x00000080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.actionTimer << (c.shadow ? " shadow" : ""));
        pet.m_actionTimer = c.actionTimer;
        const auto& frames = DrawLogged(pet, owner, c.shadow);
        ASSERT_EQ(frames.size(), 2u);
        const SurfaceFrame& tether = frames[0].frame;
        EXPECT_EQ(SheetName(tether.sheet), "punch arm");
        EXPECT_EQ(tether.cellX, 9);
        EXPECT_EQ(tether.worldPos, base);
        EXPECT_NEAR(tether.scale.x, c.size.x, 1e-5f);
        EXPECT_NEAR(tether.scale.y, c.size.y, 1e-5f);
        EXPECT_EQ(tether.color, c.color);
        // Straight down from the base: the cell's own direction, unturned.
        EXPECT_NEAR(tether.rotation, 0.0f, 1e-4f);
    }

    // At the action's very end the arm is exactly as long as the way to the target (96 / 48).
    pet.m_actionTimer = 0;
    LogDraws();
    AvatarRenderer::DrawPetTether(&pet, false, 1);
    ASSERT_EQ(m_log.m_frames.size(), 1u);
    EXPECT_NEAR(m_log.m_frames[0].frame.scale.y, 2.0f, 1e-5f);

    pet.m_actionTimer = 0.2f;
    pet.m_showsPunch = 0;
    EXPECT_EQ(DrawLogged(pet, owner, false).size(), 1u);
}

TEST_F(PetRendererTest, ParticlesDrawAnAvatarsPetAtTheirPointUnlessTheAvatarIsHidden)
{
    NetAvatar avatar;
    AvatarRenderData& owner = avatar.m_renderData;
    owner.m_pNetAvatar = &avatar;
    PlacePet(owner, avatar.m_pet, {40, 80}, kWalkerPet);
    GameParticleAvatarDrawer particles([&](int32_t netId) { return netId == 9 ? &owner : nullptr; });
    LogDraws();
    EXPECT_TRUE(particles.DrawPetAt(9, {120, 30}, 0.5f));
    ASSERT_EQ(m_log.m_frames.size(), 1u);
    EXPECT_EQ(m_log.m_frames[0].frame.worldPos, (CL_Vec2<float>{120, 30}));
    EXPECT_EQ(m_log.m_frames[0].frame.scale, (CL_Vec2<float>{0.5f, 0.5f}));

    EXPECT_FALSE(particles.DrawPetAt(10, {120, 30}, 1));
    owner.m_isDisguised = 1;
    LogDraws();
    EXPECT_TRUE(particles.DrawPetAt(9, {120, 30}, 1));
    EXPECT_TRUE(m_log.m_frames.empty());
}

TEST_F(PetRendererTest, AvatarsWithPetsMatchTheReviewedPicture)
{
    AvatarRenderData walkerOwner;
    PetRenderData walker;
    PlacePet(walkerOwner, walker, {32, 72}, kWalkerPet);
    walker.m_trail[0].velocityX = 40;
    walker.m_animTime = 0.15f;

    AvatarRenderData compositeOwner;
    PetRenderData composite;
    PlacePet(compositeOwner, composite, {128, 72}, kCompositePet);
    compositeOwner.m_facingLeft = 1;
    composite.m_pos = {100, 72};

    AvatarRenderData twoPartOwner;
    PetRenderData twoPart;
    PlacePet(twoPartOwner, twoPart, {176, 72}, kTwoPartPet);
    twoPart.m_pos = {250, 72};
    composite.m_facingLeft = 1;

    const boost::signals2::scoped_connection drawing = m_app->RenderSignal.connect([&](VariantList*) {
        FillBackground(MakeColor(40, 48, 64, 255));
        PetRenderer& pets = m_renderer->m_petRenderer;
        for (AvatarRenderData* owner : {&walkerOwner, &twoPartOwner, &compositeOwner})
            m_renderer->Render(owner, 0.0f, 0.0f, 0, nullptr, true);
        DrawPetWithAttachments(&pets, &walker, &walkerOwner, &walker.m_pos, false, 1);
        const CL_Vec2<float> shadowAt = twoPart.m_pos + CL_Vec2<float>{-3, 3};
        DrawPetWithAttachments(&pets, &twoPart, &twoPartOwner, &shadowAt, true, 1);
        DrawPetWithAttachments(&pets, &twoPart, &twoPartOwner, &twoPart.m_pos, false, 1);
        DrawPetWithAttachments(&pets, &composite, &compositeOwner, &composite.m_pos, false, 1);
    });
    RunFrame();
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), kPetsReference, kPetChannelTolerance,
                                        kPetDifferingShare);
}

// Some kinds of pet are drawn at the size in percent that the record after their item gives; values
// outside 21..150, and other kinds, keep the pet's own size.
TEST_F(PetRendererTest, SomeKindsTakeTheirSizeFromTheRecordAfterTheirItem)
{
    for (const SizedPet& sized : kSizedPets) {
        SCOPED_TRACE(testing::Message() << "type " << sized.type << ", " << sized.percent << "%");
        AvatarRenderData owner;
        PetRenderData pet;
        PlacePet(owner, pet, {40, 80}, sized.item);
        ASSERT_EQ(pet.m_petType, sized.type);
        const auto& frames = DrawLogged(pet, owner, false);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].frame.scale, (CL_Vec2<float>{sized.size, sized.size}));
        if (sized.type == 11) {
            EXPECT_EQ(frames[0].frame.cellX, 0);
        }
    }
}

// A tree-like pet is a small tree of the world's tree drawing, its trunk and crown posed by the pet's
// motion; outside a world (menus, previews) it is not drawn.
TEST_F(PetRendererTest, ATreePetIsDrawnAsAHalfSizeTreeOfTheWorld)
{
    AvatarRenderData owner;
    PetRenderData pet;
    PlacePet(owner, pet, {40, 80}, kTreePet);
    pet.m_color = 0xFFFFFFFF;
    EXPECT_TRUE(DrawLogged(pet, owner, false).empty());

    WorldRenderer world;
    m_host.worldRenderer = &world;
    struct Case {
        const char* name;
        float velocityX;
        float velocityY;
        uint32_t mode;
        uint8_t facing;
        float crownLag;  // the crown below the trunk's anchor, in world pixels
        float sway;
    };
    const Case cases[] = {
        {"standing", 0, 0, 0, 0, 0.0f, 0.5f},
        {"walking", 40, 0, 0, 1, 0.0f, 1.5f},
        {"rising", 0, -100, 0, 0, 0.5f, 0.5f},
        {"falling", 0, 100, 0, 0, -0.5f, 0.5f},
        {"upside down, rising", 0, -100, 3, 0, -0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pet.m_mode = c.mode;
        pet.m_trail[0].velocityX = c.velocityX;
        pet.m_trail[0].velocityY = c.velocityY;
        pet.m_trail[0].onGround = 1;
        pet.m_trail[0].facing = c.facing;
        const auto& frames = DrawLogged(pet, owner, false);
        ASSERT_EQ(frames.size(), 2u);
        const SurfaceFrame& trunk = frames[0].frame;
        const SurfaceFrame& crown = frames[1].frame;
        EXPECT_EQ(std::pair(trunk.cellX, trunk.cellY), std::pair(3, 19));
        EXPECT_EQ(std::pair(crown.cellX, crown.cellY), std::pair(4, 18));
        const float anchorY = pet.m_pos.y + pet.m_yOffset + (c.mode == 3 ? 16.0f : -16.0f);
        EXPECT_EQ(trunk.worldPos, (CL_Vec2<float>{pet.m_pos.x, anchorY}));
        EXPECT_EQ(trunk.scale, (CL_Vec2<float>{0.5f, 0.5f}));
        EXPECT_FLOAT_EQ(crown.worldPos.y - trunk.worldPos.y, c.crownLag);
        EXPECT_LE(std::fabs(crown.worldPos.x - trunk.worldPos.x), c.sway * 0.5f + 1e-4f);
        EXPECT_EQ(trunk.flipY, c.mode == 3);
        EXPECT_EQ(trunk.alignment, c.mode == 3 ? 5u : 2u);
        EXPECT_EQ(trunk.flipX, c.facing != 0);
        // A white pet takes its item's first colour; a shadow pass draws both parts in the shadow's.
        EXPECT_EQ(trunk.color, 0x40A040FFu);
        EXPECT_EQ(crown.color, 0x40A040FFu);
    }
    for (const testsupport::RecordedFrame& frame : DrawLogged(pet, owner, true))
        EXPECT_EQ(frame.frame.color, 0x00000080u);

    // In an action that shows its punch, the tether is drawn before the tree, as for every pet.
    pet.m_showsPunch = 1;
    pet.m_actionTimer = 0.2f;
    const auto& punching = DrawLogged(pet, owner, false);
    ASSERT_EQ(punching.size(), 3u);
    EXPECT_EQ(SheetName(punching[0].frame.sheet), "punch arm");
    EXPECT_EQ(punching[1].frame.cellY, 19);
    m_host.worldRenderer = nullptr;
    const auto& outsideAWorld = DrawLogged(pet, owner, false);
    ASSERT_EQ(outsideAWorld.size(), 1u);
    EXPECT_EQ(SheetName(outsideAWorld[0].frame.sheet), "punch arm");
}

}  // namespace
