// The walking pets worn by the lab's avatar, their pet record placed and moved by hand between the
// record's update and the drawing, as the pet's own movement would leave it.
#include "itemrender/WalkingPetRenderObject.h"
#include "avatar/PetRenderData.h"
#include "source/particles/ParticleV2.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kWalkingPetHand = 7142;
constexpr uint16_t kWalkingPetChest = 8374;
constexpr uint16_t kWalkingPetTwinHatItem = 7390;
constexpr int32_t kWalkingPetDust = 123;
constexpr const char* kWalkingPetSheet = "game/particles7.hxtex";
constexpr CL_Vec2<float> kWalkingPetAt{70.0f, 158.0f};

// How the pet moved in its last step: on the ground or in the air, and at what speed.
struct PetMotion {
    bool onGround;
    float vx;
    float vy;
};

class WalkingPetRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    WalkingPetRenderObjectTest()
    {
        for (const auto& [id, slot] : {std::pair<uint16_t, int32_t>{kWalkingPetHand, kSlotHand},
                                       {kWalkingPetChest, kSlotChest}, {8360, kSlotHand}, {3000, kSlotHand}})
            AddPet(id, slot);
        AddItem(kWalkingPetTwinHatItem, kSlotHat);
        AddItem(8289, kSlotFeet);
        AddItem(8290, kSlotFeet);
    }

    // A pet item of the movement kind that walks the owner's trail.
    void AddPet(uint16_t id, int32_t slot)
    {
        ItemInfo& item = AddItem(id, slot);
        item.extraFile = kWalkingPetSheet;
        item.visualEffect = 7;
        item.animInterval = 7;
    }

    // The pet record holding `item`, standing at kWalkingPetAt with a full trail.
    PetRenderData& Pet(uint16_t item = kWalkingPetHand)
    {
        PetRenderData& pet = Owner().m_pet;
        pet.m_itemId = item;
        pet.m_recordItemId = item;
        pet.m_petType = 7;
        pet.m_trailCount = PetRenderData::kTrailLength;
        pet.m_pos = kWalkingPetAt;
        pet.m_yOffset = -2.0f;
        pet.m_color = 0xFFC0A0FF;
        pet.m_rotation = 15.0f;
        Move(pet, {true, 0.0f, 0.0f});
        return pet;
    }
    static void Move(PetRenderData& pet, PetMotion motion)
    {
        pet.m_trail[0].onGround = motion.onGround ? 1 : 0;
        pet.m_trail[0].velocityX = motion.vx;
        pet.m_trail[0].velocityY = motion.vy;
    }

    // Where the dust bursts' particles are (each burst of the slot emitter leaves one), or only
    // those of the last frame's burst.
    std::vector<CL_Vec2<float>> DustPuffs(bool lastFrameOnly = false)
    {
        std::vector<CL_Vec2<float>> puffs;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            const ParticleV2* particle = m_particles.GetParticleV2(i);
            const bool fresh = particle->m_life <= m_clock.GetFrameSeconds() * 1.01f;
            if (particle->m_effectType == kWalkingPetDust && (fresh || !lastFrameOnly))
                puffs.push_back(particle->m_pos);
        }
        return puffs;
    }

    std::vector<testsupport::ItemSpriteRow> PetSprites() const { return SpritesOf(LoadItemSheet(kWalkingPetSheet)); }
    testsupport::ItemSpriteRow PetSprite(int32_t column, CL_Vec2<float> at, bool mirror) const
    {
        return {column, 0, {at.x, at.y - 2.0f}, {1.0f, 1.0f}, 2, 0xFFC0A0FF, 15.0f, {0.0f, 0.0f}, mirror};
    }
};

// The column follows the pet's motion: the three-step walk on the ground (0.1 s a step) and the
// first cell below 0.1 px of sideways speed, rising and falling cells in the air, the action cell
// while it acts, and the first cell for the movement kinds 3 and 9 whatever they do.
TEST_F(WalkingPetRenderObjectTest, ColumnFollowsTheMotion)
{
    struct Case {
        PetMotion motion;
        float animTime;
        float actionTimer;
        uint8_t kind;
        int32_t column;
    };
    const Case cases[] = {
        {{true, 0.0f, 0.0f}, 0.15f, 0.0f, 7, 0},  {{true, -0.09f, 0.0f}, 0.15f, 0.0f, 7, 0},
        {{true, 2.0f, 0.0f}, 0.05f, 0.0f, 7, 0},  {{true, 2.0f, 0.0f}, 0.15f, 0.0f, 7, 1},
        {{true, -2.0f, 0.0f}, 0.25f, 0.0f, 7, 2}, {{true, 2.0f, 0.0f}, 0.35f, 0.0f, 7, 0},
        {{false, 2.0f, -5.0f}, 0.15f, 0.0f, 7, 3}, {{false, 0.0f, 5.0f}, 0.15f, 0.0f, 7, 4},
        {{false, 0.0f, 0.0f}, 0.15f, 0.0f, 7, 4}, {{true, 2.0f, 0.0f}, 0.15f, 0.5f, 7, 5},
        {{false, 0.0f, -5.0f}, 0.15f, 0.5f, 7, 5}, {{true, 2.0f, 0.0f}, 0.15f, 0.5f, 3, 0},
        {{false, 0.0f, -5.0f}, 0.15f, 0.0f, 9, 0},
    };
    Wear({0, 0, 0, 0, 0, kWalkingPetHand, 0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "vx " << c.motion.vx << " vy " << c.motion.vy << " time " << c.animTime
                                          << " kind " << int(c.kind));
        Update();
        PetRenderData& pet = Pet();
        Move(pet, c.motion);
        pet.m_animTime = c.animTime;
        pet.m_actionTimer = c.actionTimer;
        pet.m_petType = c.kind;
        Draw();
        testsupport::ExpectSprites(PetSprites(), {PetSprite(c.column, kWalkingPetAt, false)});
    }
}

// The pet turns to its recorded facing unless a turn holds it; an empty trail, no pet item or a
// hidden owner draw no pet, and a trail longer than its 20 entries is cut to them by the drawing.
TEST_F(WalkingPetRenderObjectTest, FacingTrailAndHiddenOwner)
{
    Wear({0, 0, 0, 0, 0, kWalkingPetHand, 0, 0, 0});
    Update();
    PetRenderData& pet = Pet();
    pet.m_trail[0].facing = 1;
    pet.m_trailCount = 25;
    Draw();
    testsupport::ExpectSprites(PetSprites(), {PetSprite(0, kWalkingPetAt, true)});
    EXPECT_EQ(pet.m_trailCount, 20);

    pet.m_trail[0].facing = 0;
    pet.m_turnTimer = 0.2f;
    Draw();
    testsupport::ExpectSprites(PetSprites(), {PetSprite(0, kWalkingPetAt, true)});

    pet.m_trailCount = 0;
    Draw();
    EXPECT_TRUE(PetSprites().empty());

    pet.m_trailCount = 1;
    Record().m_ownerStateFlags |= 0x4;
    Draw();
    EXPECT_TRUE(PetSprites().empty());
}

// Under the twin hat a second pet follows the first 34 pixels along the avatar's facing.
TEST_F(WalkingPetRenderObjectTest, TwinHatBringsASecondPet)
{
    Wear({kWalkingPetTwinHatItem, 0, 0, 0, 0, 0, 0, 0, kWalkingPetChest});
    Record().m_followerRate = 1000.0f;
    Update();
    Pet(kWalkingPetChest);
    Draw();
    const CL_Vec2<float> follow{kWalkingPetAt.x - 34.0f, kWalkingPetAt.y};
    testsupport::ExpectSprites(PetSprites(),
                               {PetSprite(0, kWalkingPetAt, false), PetSprite(0, follow, false)});
    EXPECT_EQ(Record().m_followerPos, follow);
}

// A pet record of another item is drawn by the pets' own renderer, never by this object.
TEST_F(WalkingPetRenderObjectTest, PetOfAnotherItemIsNotThisObjects)
{
    Wear({0, 0, 0, 0, 0, kWalkingPetHand, 0, 0, 0});
    auto* object = RegistryObject<WalkingPetRenderObject>(kWalkingPetHand);
    ASSERT_NE(object, nullptr);
    Update();
    Pet(3000);
    object->m_pAvatarRenderData = &Record();
    EXPECT_FALSE(object->HasPet());
    Pet(kWalkingPetHand);
    EXPECT_TRUE(object->HasPet());
}

// The frame after the pet walked three frames beside its standing owner, with the feet item worn,
// the owner invisible, or the owner and then the pet in the air, as the case says.
struct WalkingPetDustCase {
    uint16_t pet;
    uint16_t feet;
    bool flying;
    bool invisible;
    bool dust;
};

std::ostream& operator<<(std::ostream& out, const WalkingPetDustCase& c)
{
    return out << "pet " << c.pet << " feet " << c.feet << (c.flying ? " flying" : "")
               << (c.invisible ? " invisible" : "");
}

class WalkingPetDustTest : public WalkingPetRenderObjectTest,
                           public ::testing::WithParamInterface<WalkingPetDustCase> {};

// While the pet walks on the ground the slot emitter bursts dust once a frame where the pet is (not
// where the avatar is), unless the avatar rides one of the four feet items; a pet in the air with its
// owner, or an owner who turns invisible, raises none. The pet moves by its own movement from the
// owner's trail.
TEST_P(WalkingPetDustTest, DustFollowsTheWalkingPet)
{
    const WalkingPetDustCase& c = GetParam();
    std::array<uint16_t, 9> clothes{};
    clothes[c.pet == kWalkingPetChest ? kSlotChest : kSlotHand] = c.pet;
    Wear(clothes);
    Walk(0.0f);
    for (int32_t i = 0; i < 3; ++i)
        Frame();
    const PetRenderData& pet = Owner().m_pet;
    ASSERT_EQ(pet.m_itemId, c.pet);
    const std::vector<CL_Vec2<float>> puffs = DustPuffs();
    ASSERT_EQ(puffs.size(), 3u);
    EXPECT_NE(pet.m_pos.x, Record().m_pos.x);
    for (const CL_Vec2<float>& at : puffs)
        EXPECT_EQ(at, (CL_Vec2<float>{pet.m_pos.x, pet.m_pos.y - 16.0f}));

    clothes[kSlotFeet] = c.feet;
    ChangeClothes(clothes);
    if (c.invisible)
        Record().m_ownerStateFlags |= 0x4;
    // The pet walks the owner's trail: it leaves the ground where the owner did, a trail behind.
    if (c.flying) {
        Fly(-40.0f);
        for (int32_t i = 0; i < 100 && pet.m_trail[0].onGround != 0; ++i)
            Frame();
        ASSERT_EQ(pet.m_trail[0].onGround, 0);
    }
    Frame();
    EXPECT_EQ(DustPuffs(true).size(), c.dust ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkingPetDustTest,
                         ::testing::Values(WalkingPetDustCase{kWalkingPetHand, 0, false, false, true},
                                           WalkingPetDustCase{kWalkingPetHand, 8289, false, false, true},
                                           WalkingPetDustCase{kWalkingPetHand, 8290, false, false, false},
                                           WalkingPetDustCase{kWalkingPetHand, 0, true, false, false},
                                           WalkingPetDustCase{kWalkingPetHand, 0, false, true, false},
                                           WalkingPetDustCase{8360, 0, false, false, true},
                                           WalkingPetDustCase{kWalkingPetChest, 8294, false, false, false}));

}  // namespace
