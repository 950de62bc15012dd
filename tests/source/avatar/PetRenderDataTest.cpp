// Pets beside avatars: which worn item is the pet, how the trail and the movement tick are paced, the
// movement kinds, the scripted actions of battle pets and the follower trail of item companions.
// Every test drives the pet with its own frame times; nothing waits for real time.
#include "avatar/FollowerTrail.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/LabCounts.h"
#include "tests/support/avatar/RecordingRenderObject.h"
#include "tests/support/game/ItemsDatBuilder.h"

#include "platform/system/RuntimeRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// Drives pets and item companions with made-up owners, clothes and frame times, then compares
// their positions, states, sounds and particle counts with worked values. The pet tests share one
// global item database, which the fixture fills before each test and empties afterwards. Most of
// them get a pet from PetOf, which wears it and runs one frame so that its trail exists, then
// change the owner or the pet and step it with Run. The follower trail tests at the end need no
// item database and call the trail directly with an owner, an anchor and a facing.
constexpr float kFrame60 = 1.0f / 60;

// Pet items of the test database, one per movement kind (item id = 300 + 2 x kind).
constexpr int32_t PetOfKind(int32_t kind) { return 300 + 2 * kind; }
// Pet ids run from 300 to 376 and the records after them from 301 to 377, so 120 and 200 collide
// with neither.
constexpr int32_t kPlainHat = 120;
constexpr int32_t kBattlePet = 200;
// The two pet items with rules of their own; only the test of those rules loads a database that
// reaches them.
constexpr int32_t kBattlePetSlot = 3552;
constexpr int32_t kHideablePet = 5480;

// Tests change m_owner freely between frames, and the pet sees the change on its next Update. A
// test that points the owner or the host at a local object has to undo that before the object goes
// out of scope, because both outlive the test body.
class PetRenderDataTest : public ::testing::Test {
protected:
    PetRenderDataTest()
    {
        // A fixed seed makes the random draws repeat from run to run, so exact expectations hold.
        platform::SeedRuntimeRandom(7);
        // The builder is made once and kept, but it is loaded for every test because the
        // destructor and some tests replace the database.
        static const testsupport::ItemsDatBuilder items = BuildItems(false);
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
        // The owner's position is the middle of the rectangle's bottom edge: x 200 lies between
        // 190 and 210, and y 300 is the bottom. The expected coordinates below are worked out from
        // these numbers, with y growing downwards.
        m_owner.m_pos = {200, 300};
        m_owner.m_rect = {190, 270, 210, 300};
        m_owner.m_onGround = 1;
    }
    ~PetRenderDataTest() override
    {
        // Loading an empty database keeps this test's items from being seen by whatever runs next
        // in the process.
        testsupport::ItemsDatBuilder empty;
        empty.LoadInto(*GetItemInfoManager());
    }

    static testsupport::ItemsDatBuilder BuildItems(bool withSpecialPets)
    {
        testsupport::ItemsDatBuilder items;
        items.Item(kPlainHat).bodyPart = 0;
        // Kind 38 is included because it lies just past the last kind that moves.
        for (int32_t kind = 0; kind <= 38; ++kind)
            MakePet(items, PetOfKind(kind), kind);
        MakePet(items, kBattlePet, 0);
        if (withSpecialPets) {
            MakePet(items, kHideablePet, 0);
            // A pet by its id alone.
            items.Item(kBattlePetSlot).visualEffect = 0;
        }
        return items;
    }
    static void MakePet(testsupport::ItemsDatBuilder& items, int32_t id, int32_t kind)
    {
        ItemInfo& item = items.Item(id);
        item.visualEffect = 6;
        // The extra bit above the low byte must not reach the pet's kind: kind 4 is stored as
        // 0x104, and the first test still expects m_petType 4.
        item.animInterval = 0x100 | kind;
        // Asking the builder for the next id creates that record too, which is why pet ids advance
        // in steps of two.
        items.Item(id + 1);
    }

    // A pet of `kind` set up beside the still owner, its trail filled.
    PetRenderData PetOf(int32_t kind)
    {
        // The pet item goes into slot 5 with all other slots empty, so no other item can be
        // chosen. The single Update records the trail with the owner as it is at that moment;
        // changes a test wants in the trail must be made before this call or be followed by more
        // frames.
        PetRenderData pet;
        std::array<uint16_t, 9> clothes{};
        clothes[5] = static_cast<uint16_t>(PetOfKind(kind));
        pet.UpdateFromClothes(clothes.data(), &m_owner);
        pet.Update(&m_owner, kFrame60);
        return pet;
    }

    void Run(PetRenderData& pet, int frames, float dt = kFrame60)
    {
        // The owner is not moved here; the same owner state is presented on each of the frames.
        for (int i = 0; i < frames; ++i)
            pet.Update(&m_owner, dt);
    }

    int LiveParticles() { return testsupport::CountLiveLegacyParticles(m_particles); }

    testsupport::AvatarLabHost m_host;
    ParticleManager m_particles;
    AvatarRenderData m_owner;
};

TEST_F(PetRenderDataTest, TheWornPetIsTheFirstPetItemBySlotAndSwappingSpawnsTheAppearEffect)
{
    PetRenderData pet;
    std::array<uint16_t, 9> clothes{};
    clothes[0] = kPlainHat;
    // Slots 3 and 6 both hold pets, and the hat in slot 0 is none, so the scan has to pass the hat
    // and stop at slot 3.
    clothes[3] = static_cast<uint16_t>(PetOfKind(4));
    clothes[6] = static_cast<uint16_t>(PetOfKind(0));
    pet.UpdateFromClothes(clothes.data(), &m_owner);
    EXPECT_EQ(pet.m_itemId, PetOfKind(4));
    EXPECT_EQ(pet.m_petType, 4);
    // A newly worn pet starts at a hundredth of its size. Below, the scale is set to 1 by hand, so
    // a needless second setup would show as a fall back to 0.01.
    EXPECT_FLOAT_EQ(pet.m_scale, 0.01f);
    const int appeared = LiveParticles();
    EXPECT_GT(appeared, 0);

    // Clothes rebuilt without a change of pet: nothing happens.
    pet.m_scale = 1;
    pet.UpdateFromClothes(clothes.data(), &m_owner);
    EXPECT_FLOAT_EQ(pet.m_scale, 1.0f);
    EXPECT_EQ(LiveParticles(), appeared);

    // Taken off: no pet, and the effect over where it was; it no longer moves.
    Run(pet, 1);
    clothes[3] = 0;
    // Slot 6 has to be emptied as well, or its pet would become the worn one and the item id would
    // not be 0.
    clothes[6] = 0;
    const CL_Vec2<float> where = pet.m_pos;
    pet.UpdateFromClothes(clothes.data(), &m_owner);
    EXPECT_EQ(pet.m_itemId, 0);
    EXPECT_GT(LiveParticles(), appeared);
    // The owner walks 100 pixels away so that a pet which still followed would visibly leave its
    // place.
    m_owner.m_pos.x += 100;
    Run(pet, 5);
    EXPECT_EQ(pet.m_pos, where);
}

TEST_F(PetRenderDataTest, AHiddenOwnerPutsPetsOnAndOffWithoutEffects)
{
    struct Case {
        const char* name;
        uint32_t ownerStateFlags;
        uint8_t disguised;
    };
    // Each case sets just one of the two conditions, so each must be enough alone to suppress the
    // effects, both when putting the pet on and when taking it off.
    for (const Case& c : {Case{"invisible", 0x4, 0}, Case{"disguised", 0, 1}}) {
        SCOPED_TRACE(c.name);
        m_owner.m_ownerStateFlags = c.ownerStateFlags;
        m_owner.m_isDisguised = c.disguised;
        PetRenderData pet;
        std::array<uint16_t, 9> clothes{};
        clothes[5] = static_cast<uint16_t>(PetOfKind(0));
        pet.UpdateFromClothes(clothes.data(), &m_owner);
        clothes[5] = 0;
        pet.UpdateFromClothes(clothes.data(), &m_owner);
        EXPECT_EQ(pet.m_itemId, 0);
        EXPECT_EQ(LiveParticles(), 0);
    }
}

TEST_F(PetRenderDataTest, TheBattlePetSlotItemShowsTheOwnersBattlePetOnlyWithANetworkedOwner)
{
    struct Case {
        const char* name;
        bool networked;
        int32_t battlePet;
        uint32_t flagMay2019;
        int32_t wornItem;
        int32_t expected;
    };
    // This replaces the database loaded by the fixture; the records for 3552 and 5480 exist only
    // in this one.
    ASSERT_TRUE(BuildItems(true).LoadInto(*GetItemInfoManager()));
    // The battle pet id travels in the networked avatar and not in the clothes, so 70000 can be
    // given although it would not fit a 16-bit slot. The last two cases show that bit 0x10 hides
    // item 5480 and that its neighbour 0x8 does not.
    const Case cases[] = {
        {"no networked owner shows the slot item itself", false, kBattlePet, 0, kBattlePetSlot, kBattlePetSlot},
        {"the networked owner's battle pet", true, kBattlePet, 0, kBattlePetSlot, kBattlePet},
        {"a battle pet outside the database is no pet", true, 70000, 0, kBattlePetSlot, 0},
        {"item 5480 hidden by the owner's flag", true, 0, 0x10, kHideablePet, 0},
        {"item 5480 without the flag", true, 0, 0x8, kHideablePet, kHideablePet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetAvatar netAvatar;
        netAvatar.m_battlePetItem = c.battlePet;
        netAvatar.m_flagMay2019 = c.flagMay2019;
        m_owner.m_pNetAvatar = c.networked ? &netAvatar : nullptr;
        PetRenderData pet;
        pet.m_itemId = 1;  // a different pet, so every case sets one up
        std::array<uint16_t, 9> clothes{};
        clothes[2] = static_cast<uint16_t>(c.wornItem);
        pet.UpdateFromClothes(clothes.data(), &m_owner);
        EXPECT_EQ(pet.m_itemId, c.expected);
        // The networked avatar lives only for this pass of the loop, so the owner must let go of
        // it before it is destroyed.
        m_owner.m_pNetAvatar = nullptr;
    }
}

TEST_F(PetRenderDataTest, APetKeepsItsItemIdAcrossItemDatabaseLoads)
{
    PetRenderData pet = PetOf(0);
    ASSERT_NE(pet.GetItemRecord(), nullptr);

    // A new database without the pet item: the pet reads no record and draws no sheet, and nothing
    // points into the records that were replaced.
    testsupport::ItemsDatBuilder smaller;
    // With a count of 10, id 300 is out of range, so looking the record up by id finds nothing.
    smaller.SetCount(10);
    ASSERT_TRUE(smaller.LoadInto(*GetItemInfoManager()));
    EXPECT_EQ(pet.GetItemRecord(), nullptr);
    EXPECT_EQ(pet.GetSurface(), nullptr);
    Run(pet, 3);
    EXPECT_EQ(pet.m_itemId, PetOfKind(0));
}

TEST_F(PetRenderDataTest, TheMovementTickRunsAtMostSixtyTimesASecondWithTheFramesTime)
{
    // A trail-following pet 40 pixels behind its trail point, for a tenth of a second.
    struct Case {
        float dt;
        int frames;
        float covered;
    };
    // The pet moves at 350 pixels a second. At 120 frames a second only 6 of 12 frames tick, each
    // with 1/120 s, giving 17.5 pixels; the skipped frames' time is not made up. At 60 and 30
    // frames a second it covers 35. All stay below the 40 pixel gap, so the pet does not arrive
    // early and spoil the measure.
    const Case cases[] = {
        {1.0f / 120, 12, 6 * 350.0f / 120},  // every second frame, with that frame's time
        {1.0f / 60, 6, 6 * 350.0f / 60},
        {1.0f / 30, 3, 3 * 350.0f / 30},  // one tick per frame with the whole frame time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        PetRenderData pet = PetOf(0);
        pet.m_pos.x -= 40;
        const float start = pet.m_pos.x;
        Run(pet, c.frames, c.dt);
        EXPECT_NEAR(pet.m_pos.x - start, c.covered, 0.01f);
    }
}

TEST_F(PetRenderDataTest, StillTimeGrowsOnlyWhileTheOwnerStandsOrSleeps)
{
    struct Case {
        CL_Vec2<float> velocity;
        uint8_t animState;
        bool still;
    };
    // States 0 and 9 count as still only at zero velocity on both axes; state 4 ends the still
    // time even without any velocity.
    const Case cases[] = {
        {{0, 0}, 0, true}, {{0, 0}, 9, true}, {{0.5f, 0}, 0, false}, {{0, -1}, 9, false}, {{0, 0}, 4, false},
    };
    for (const Case& c : cases) {
        PetRenderData pet = PetOf(0);
        m_owner.m_velocity = c.velocity;
        m_owner.m_animState = c.animState;
        // Starting from 3 tells the outcomes apart: a still owner gives more than 3, a moving one
        // exactly 0, and an untouched timer would fail either way.
        pet.m_idleTime = 3;
        Run(pet, 1);
        EXPECT_EQ(pet.m_idleTime > 3, c.still) << int(c.animState);
        EXPECT_EQ(pet.m_idleTime == 0, !c.still) << int(c.animState);
    }
}

TEST_F(PetRenderDataTest, KindsSixAndEighteenIgnoreTurns)
{
    for (const int32_t kind : {0, 6, 18}) {
        PetRenderData pet = PetOf(kind);
        // The timer starts at 5 so that a turn, which writes the given 0.1, can be told from a
        // call that was ignored.
        pet.m_turnTimer = 5;
        pet.m_facingLeft = 0;
        // SetFacing returns the pet's kind whether or not it turned the pet.
        EXPECT_EQ(pet.SetFacing(1, 0.1f), kind);
        const bool turns = kind == 0;
        EXPECT_EQ(pet.m_facingLeft, turns ? 1 : 0) << kind;
        EXPECT_FLOAT_EQ(pet.m_turnTimer, turns ? 0.1f : 5.0f) << kind;
    }
    // Kind 18 keeps its ground level in the turn timer: the frames do not count it down.
    PetRenderData ball = PetOf(18);
    // Counting down over three frames at 60 a second would leave 249.95, which the check below
    // rejects.
    ball.m_turnTimer = 250;
    m_owner.m_pos = ball.m_pos;
    Run(ball, 3);
    EXPECT_GE(ball.m_turnTimer, 250.0f);
}

TEST_F(PetRenderDataTest, TheFollowPointUsesTheItemOffsetTheTrailAndTheGround)
{
    testsupport::RenderObjectJournal journal;
    testsupport::RecordingRenderObject object(PetOfKind(0), journal);
    object.petOffset = {10, 4};
    // The object must be registered before the pet is set up, because that is when the pet takes
    // its offset. It is a local, so it is removed from the host again at the end.
    m_host.renderObjects[PetOfKind(0)] = &object;
    PetRenderData pet = PetOf(0);
    ASSERT_EQ(pet.m_itemOffset, (CL_Vec2<float>{10, 4}));

    // Facing right: 26 pixels behind and 4 up; facing left mirrored (the height too).
    EXPECT_EQ(pet.GetFollowPoint(&m_owner, true), (CL_Vec2<float>{174, 296}));
    m_owner.m_facingLeft = 1;
    // With an empty trail there is no newest entry to compare with. The one recorded while facing
    // right would be more than 20 pixels away and pull the result halfway back.
    pet.m_trailCount = 0;
    EXPECT_EQ(pet.GetFollowPoint(&m_owner, true), (CL_Vec2<float>{226, 304}));
    // With the last argument false, the owner's bare position comes back, without distance or
    // offset.
    EXPECT_EQ(pet.GetFollowPoint(&m_owner, false), m_owner.m_pos);

    // More than 20 pixels from the newest entry: halfway there.
    m_owner.m_facingLeft = 0;
    pet.m_trailCount = 20;
    pet.m_trail[19].x = 134;
    pet.m_trail[19].y = 296;
    // The computed point is x 174 and the newest entry x 134; 40 pixels apart is over the limit of
    // 20, so the result is the middle, 154.
    EXPECT_EQ(pet.GetFollowPoint(&m_owner, true), (CL_Vec2<float>{154, 296}));

    // Without an offset the trail is not asked.
    pet.m_itemOffset = {};
    // Only the 16 pixels remain, giving 184. The entry at 134 is 50 pixels away and would have
    // moved the point to 159 had it been used.
    EXPECT_EQ(pet.GetFollowPoint(&m_owner, true), (CL_Vec2<float>{184, 300}));
    m_host.renderObjects.erase(PetOfKind(0));
}

TEST_F(PetRenderDataTest, CopyStateToKeepsTheTargetsOwnOffsetAndEmitters)
{
    PetRenderData source = PetOf(4);
    source.m_pos = {50, 60};
    source.m_mode = 9;
    source.m_endSound = "audio/x.wav";
    PetRenderData target;
    target.m_itemOffset = {3, 4};
    target.m_startEmitter = 11;
    target.m_endEmitter = 12;
    target.m_color = 0x112233FF;
    source.CopyStateTo(target);
    EXPECT_EQ(target.m_pos, source.m_pos);
    EXPECT_EQ(target.m_itemId, source.m_itemId);
    EXPECT_EQ(target.m_mode, 9u);
    EXPECT_EQ(target.m_endSound, "audio/x.wav");
    EXPECT_EQ(target.m_itemOffset, (CL_Vec2<float>{3, 4}));
    EXPECT_EQ(target.m_startEmitter, 11u);
    EXPECT_EQ(target.m_endEmitter, 12u);
    // The colour belongs to what the target keeps, along with its offset and emitters.
    EXPECT_EQ(target.m_color, 0x112233FFu);
}

TEST_F(PetRenderDataTest, KindsAboveThirtySevenStayWhereTheyWereSet)
{
    PetRenderData pet = PetOf(38);
    const CL_Vec2<float> set = pet.m_pos;
    m_owner.m_pos.x += 300;
    m_owner.m_velocity = {200, 0};
    Run(pet, 30);
    EXPECT_EQ(pet.m_pos, set);
}

TEST_F(PetRenderDataTest, FlyingPetsAreLeashedAtTheirKindsRadius)
{
    struct Case {
        int32_t kind;
        float farAway;
        bool jumps;
    };
    // Free flight leashes at 350 pixels from the owner, the hover kinds at 700 from their spot.
    const Case cases[] = {{1, 351, true}, {1, 300, false}, {4, 690, false}, {4, 900, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        PetRenderData pet = PetOf(c.kind);
        // The hover spot of kind 4 lies 96 pixels left of and 96 above the owner, so its leash is
        // measured from (104, 204) and not from the owner.
        const CL_Vec2<float> spot = c.kind == 4 ? CL_Vec2<float>{104, 204} : m_owner.m_pos;
        pet.m_pos = {spot.x - c.farAway, spot.y};
        pet.m_velocity = {};
        Run(pet, 1);
        // A pet within a pixel of its spot after one frame must have jumped; a pet inside its
        // leash still has hundreds of pixels to fly.
        EXPECT_EQ(pet.m_pos.Distance(spot) < 1.0f, c.jumps) << pet.m_pos.x;
    }
}

TEST_F(PetRenderDataTest, KindThirtyTwoOrbitsFasterThanKindEleven)
{
    float covered[2] = {};
    for (int i = 0; i < 2; ++i) {
        PetRenderData pet = PetOf(i == 0 ? 11 : 32);
        // Both kinds start at rest from the same place, so the distances covered in 20 frames can
        // be compared. They are straight lines from the start, not the length of the path.
        pet.m_pos = {m_owner.m_pos.x - 216, m_owner.m_pos.y - 8};
        pet.m_velocity = {};
        const CL_Vec2<float> start = pet.m_pos;
        Run(pet, 20);
        covered[i] = pet.m_pos.Distance(start);
    }
    EXPECT_GT(covered[1], covered[0] * 1.5f);
}

TEST_F(PetRenderDataTest, KindTenPerchesOnTheHeadAfterTwoStillSecondsAndFliesOffWhenTheOwnerMoves)
{
    PetRenderData pet = PetOf(10);
    // 110 frames are about 1.83 seconds, just short of the two the pet waits for, so it must still
    // be flying.
    Run(pet, 110);
    EXPECT_EQ(pet.m_subState, 0);
    ASSERT_GE(pet.m_idleTime, 1.8f);
    // Two still seconds have passed; the pet has flown in next to the head.
    const CL_Vec2<float> perch = PetRenderData::GetPerchPoint(&m_owner);
    pet.m_idleTime = 2;
    pet.m_pos = {perch.x + 2, perch.y};
    Run(pet, 1);
    EXPECT_EQ(pet.m_subState, 3);
    EXPECT_EQ(pet.m_pos, perch);
    // States 3 and 4 last about a second each. With the frame that perched it, the pet has had 56
    // frames (0.93 s) and is still in state 3; ten more make 1.1 s and bring state 4. The next two
    // runs bracket the change to state 5 in the same way.
    Run(pet, 55);
    EXPECT_EQ(pet.m_subState, 3);
    Run(pet, 10);
    EXPECT_EQ(pet.m_subState, 4);
    Run(pet, 50);
    EXPECT_EQ(pet.m_subState, 4);
    Run(pet, 15);
    EXPECT_EQ(pet.m_subState, 5);
    EXPECT_EQ(pet.m_pos, (CL_Vec2<float>{perch.x, perch.y + 2}));

    m_owner.m_velocity = {20, 0};
    Run(pet, 1);
    EXPECT_EQ(pet.m_subState, 0);
}

TEST_F(PetRenderDataTest, KindFiveRestsTwoPixelsLowerOnAHatlessOwner)
{
    float restingY[2] = {};
    NetAvatar netAvatar;
    m_owner.m_pNetAvatar = &netAvatar;
    for (int hat = 0; hat < 2; ++hat) {
        netAvatar.m_clothes[0] = hat ? kPlainHat : 0;
        // Both clothes arrays are filled alike, so the hat is seen whichever of them is consulted.
        netAvatar.m_wornClothes = netAvatar.m_clothes;
        PetRenderData pet = PetOf(5);
        // Twelve idle seconds set by hand bring the pet to its resting state in a single frame.
        pet.m_idleTime = 12;
        Run(pet, 1);
        EXPECT_EQ(pet.m_subState, 2);
        restingY[hat] = pet.m_pos.y;
    }
    m_owner.m_pNetAvatar = nullptr;
    // The owner's rectangle begins at 270, so the pet rests at 277 without a hat and at 275 with
    // one.
    EXPECT_FLOAT_EQ(restingY[0], m_owner.m_rect.top + 7);
    EXPECT_FLOAT_EQ(restingY[0] - restingY[1], 2.0f);
}

TEST_F(PetRenderDataTest, HoppingPetsNeverHopTowardAPointRecordedInTheAir)
{
    for (const uint8_t onGround : {0, 1}) {
        PetRenderData pet = PetOf(28);
        m_owner.m_onGround = onGround;
        m_owner.m_pos.x += 120;
        m_owner.m_velocity = {300, 0};
        // Long enough for the moved owner to reach the oldest trail entry.
        Run(pet, 25);
        EXPECT_EQ(pet.m_hopSpeed > 0, onGround == 1);
        // The owner goes back so that the second pet is set up at the same place as the first;
        // only the ground flag differs in what its trail then records.
        m_owner.m_pos.x -= 120;
    }
}

TEST_F(PetRenderDataTest, TheBallRidesAlongThePunchAndFliesWhenItEnds)
{
    PetRenderData ball = PetOf(18);
    m_owner.m_animState = 4;
    m_owner.m_targetPos = {280, 260};
    m_owner.m_animAuxTime = 0.125f;
    Run(ball, 1);
    // Half way along the line from the owner to the punch target.
    EXPECT_EQ(ball.m_pos, (CL_Vec2<float>{240, 280}));
    EXPECT_LT(ball.m_velocity.y, 0.0f);

    m_owner.m_animState = 0;
    Run(ball, 1);
    EXPECT_FLOAT_EQ(ball.m_effectTimer, 1.0f);
    // The speed is read after the punch has ended, so the next frame shows gravity alone: 400
    // pixels per second squared over 1/60 s adds about 6.67.
    const float vy = ball.m_velocity.y;
    Run(ball, 1);
    EXPECT_NEAR(ball.m_velocity.y - vy, 400 * kFrame60, 1e-3f);
}

TEST_F(PetRenderDataTest, ActionsOfZeroLengthEndOnTheNextFrameAndPlayTheirEndSoundOnce)
{
    for (const float duration : {0.0f, -2.0f}) {
        PetRenderData pet = PetOf(0);
        pet.m_pos = {100, 100};
        CL_Vec2<float> end{160, 100};
        pet.StartAction(4, duration, end, {160, 80}, 0, "", 0, "audio/thud.wav", 0, 0);
        // Zero and negative durations are raised to 0.01 s, which is shorter than one frame of
        // 1/60 s, so the first frame already passes the end.
        EXPECT_FLOAT_EQ(pet.m_actionDuration, 0.01f);
        m_host.sounds.clear();
        // The extra frames would reveal an end sound that plays again after the action is
        // finished.
        Run(pet, 3);
        EXPECT_EQ(pet.m_mode, PetRenderData::kActionFinished);
        ASSERT_EQ(m_host.sounds.size(), 1u);
        EXPECT_EQ(m_host.sounds[0].file, "audio/thud.wav");
    }
}

TEST_F(PetRenderDataTest, MovesOfFlyingPetsEndHigherExceptTheTurnOver)
{
    struct Case {
        int32_t kind;
        uint32_t type;
        float lift;
    };
    // StartMove changes the caller's end point in place: 200 becomes 184 for kind 4 and 168 for
    // kind 30. Type 3 leaves it alone even for those flying kinds, and kind 0 is not lifted at
    // all.
    const Case cases[] = {{0, 1, 0}, {4, 1, 16}, {30, 2, 32}, {30, 3, 0}, {4, 3, 0}};
    for (const Case& c : cases) {
        PetRenderData pet = PetOf(c.kind);
        CL_Vec2<float> end{300, 200};
        pet.StartMove(c.type, 0.5f, end);
        EXPECT_FLOAT_EQ(end.y, 200 - c.lift) << c.kind << " " << c.type;
        EXPECT_EQ(pet.m_actionEnd, end);
    }
}

TEST_F(PetRenderDataTest, TheTurnOverStaysUpsideDownAtItsEndPoint)
{
    PetRenderData pet = PetOf(4);
    CL_Vec2<float> end{300, 200};
    pet.StartMove(3, 0.1f, end);
    // The move takes 6 frames and 12 are run, so the mode is checked well past the end. It stays 3
    // and does not become kActionFinished.
    Run(pet, 12);
    EXPECT_EQ(pet.m_mode, 3u);
    EXPECT_EQ(pet.m_pos, end);
    EXPECT_FLOAT_EQ(pet.m_rotation, 180.0f);
}

TEST_F(PetRenderDataTest, AKnockedBackWalkerLandsAtItsStartHeightUnturned)
{
    PetRenderData pet = PetOf(0);
    pet.m_pos = {100, 100};
    CL_Vec2<float> end{60, 100};
    pet.StartAction(9, 0.2f, end, {}, 0, "", 0, "", 0, 0);
    // The action lasts 12 frames: after 5 the pet is still in the air and turned, after 15 it has
    // landed.
    Run(pet, 5);
    EXPECT_NE(pet.m_rotation, 0.0f);
    Run(pet, 10);
    EXPECT_EQ(pet.m_mode, PetRenderData::kActionFinished);
    EXPECT_FLOAT_EQ(pet.m_rotation, 0.0f);
    EXPECT_FLOAT_EQ(pet.m_pos.y, 100.0f);
}

TEST_F(PetRenderDataTest, ALungeTurnsBackTowardItsStartHalfWay)
{
    PetRenderData pet = PetOf(0);
    pet.m_pos = {100, 100};
    // The end equals the start, so all movement comes from the target 200 pixels to the right.
    // Half time is frame 30, which the runs of 29 and 4 frames straddle.
    CL_Vec2<float> end{100, 100};
    pet.StartAction(13, 1.0f, end, {300, 100}, 0, "", 0, "", 0, 0);
    // The trail reset puts the drawn point 16 pixels behind the glide.
    Run(pet, 29);
    const float beforeHalf = pet.m_pos.x;
    EXPECT_GT(beforeHalf, 170.0f);
    Run(pet, 4);
    EXPECT_LT(pet.m_pos.x, beforeHalf - 40);
    Run(pet, 40);
    EXPECT_EQ(pet.m_mode, PetRenderData::kActionFinished);
    // The glide ends at x 100, and the drawn point 16 pixels behind it is 84.
    EXPECT_NEAR(pet.m_pos.x, 84.0f, 0.5f);
}

TEST_F(PetRenderDataTest, ANetworkedAvatarsUpdateMovesTheWornPet)
{
    NetAvatar avatar;
    avatar.m_clothes[5] = static_cast<uint16_t>(PetOfKind(0));
    avatar.m_wornClothes = avatar.m_clothes;
    avatar.m_pos = {100, 100};
    avatar.SetSize(20, 30);
    avatar.m_renderData.m_pNetAvatar = &avatar;
    m_host.deltaMs = 16;
    avatar.Update();
    EXPECT_EQ(avatar.m_pet.m_itemId, PetOfKind(0));
    // A single update fills the whole trail, so a pet has a complete history from its first frame.
    EXPECT_EQ(avatar.m_pet.m_trailCount, PetRenderData::kTrailLength);
    avatar.m_clothes[5] = 0;
    avatar.m_wornClothes = avatar.m_clothes;
    avatar.Update();
    EXPECT_EQ(avatar.m_pet.m_itemId, 0);
}

TEST_F(PetRenderDataTest, AHeldPetSitsInTheStillOwnersHandAndLeavesItWhenTheOwnerMoves)
{
    PetRenderData pet = PetOf(33);
    const CL_Vec2<float> hand = m_owner.GetHandPosition(false, 0);
    // Placing the pet in the hand with idle time already counted lets one frame put it in the held
    // pose, without waiting for it to fly there.
    pet.m_pos = hand;
    pet.m_idleTime = 1.5f;
    Run(pet, 1);
    EXPECT_EQ(pet.m_altPose, 1);
    EXPECT_EQ(pet.m_trail[PetRenderData::kTrailLength - 1].x, hand.x);

    m_owner.m_velocity = {50, 0};
    Run(pet, 1);
    EXPECT_EQ(pet.m_altPose, 0);
    // The trail starts again from where the pet last followed.
    EXPECT_EQ(pet.m_trail[0].x, pet.m_trail[1].x);
}

TEST_F(PetRenderDataTest, ABuzzingPetStaysInsideItsOwnersRectangle)
{
    PetRenderData pet = PetOf(6);
    for (int i = 0; i < 120; ++i) {
        // The bounds are checked after each single frame, because a pet that left the rectangle
        // and came back would pass a check made only at the end.
        Run(pet, 1);
        EXPECT_GE(pet.m_pos.x, m_owner.m_rect.left);
        EXPECT_LE(pet.m_pos.x, m_owner.m_rect.right);
        EXPECT_GE(pet.m_pos.y, m_owner.m_rect.top);
        EXPECT_LE(pet.m_pos.y, m_owner.m_rect.bottom);
    }
}

// The follower trail of item companions.
class FollowerTrailTest : public ::testing::Test {
protected:
    FollowerTrailTest()
    {
        m_owner.m_pos = {100, 100};
        // The trail's Update is given no frame time, so it is set on the owner.
        m_owner.m_frameDelta = 0.1f;
    }

    AvatarRenderData m_owner;
};

TEST_F(FollowerTrailTest, TheCompanionSitsOnTheAnchorWhileTheHistoryFills)
{
    FollowerTrail trail;
    trail.Init(3);
    trail.m_offset = {16, 0};
    // Two updates leave a history of three one entry short, so the companion stays on the anchor
    // (7, 8) although the owner walks on.
    for (int i = 0; i < 2; ++i) {
        m_owner.m_pos.x += 10;
        trail.Update(&m_owner, {7, 8}, 0);
        EXPECT_EQ(trail.m_pos, (CL_Vec2<float>{7, 8}));
    }
    // Full: Reset changes nothing any more.
    trail.Update(&m_owner, {7, 8}, 0);
    const CL_Vec2<float> pos = trail.m_pos;
    trail.Reset({0, 0}, 1);
    EXPECT_EQ(trail.m_pos, pos);
    // The history records the owner's own x, here 120, and neither the anchor's 7 nor the
    // companion's offset.
    EXPECT_EQ(trail.m_history.back().x, m_owner.m_pos.x);
}

TEST_F(FollowerTrailTest, BlendPicksThePointBetweenNewestAndOldestPerAxis)
{
    FollowerTrail trail;
    trail.Init(4);
    trail.m_offset = {16, 0};
    // A blend of 1 picks the oldest entry and 0 the newest, separately for x and y. Speed and snap
    // distance are set far above the 30 pixels the owner covers, so neither shapes the result.
    trail.m_blend = {1, 0};
    trail.m_speed = {1000, 1000};
    trail.m_snapDistance = 1000;
    for (int i = 0; i < 4; ++i) {
        m_owner.m_pos = {100.0f + 10 * i, 100.0f + 10 * i};
        trail.Update(&m_owner, m_owner.m_pos, 0);
    }
    // Oldest horizontally, newest vertically.
    EXPECT_EQ(trail.m_pos, (CL_Vec2<float>{trail.m_history.front().x, 130}));
}

TEST_F(FollowerTrailTest, ACapacityOfOneRewritesItsOnlyEntry)
{
    FollowerTrail trail;
    trail.Init(1);
    trail.m_offset = {16, 0};
    trail.m_speed = {0, 0};
    trail.Update(&m_owner, m_owner.m_pos, 0);
    m_owner.m_pos = {140, 90};
    m_owner.m_facingLeft = 1;
    // With room for one entry the second update has to replace it, position and facing together,
    // instead of adding another.
    trail.Update(&m_owner, m_owner.m_pos, 1);
    ASSERT_EQ(trail.m_history.size(), 1u);
    EXPECT_EQ(trail.m_history[0].x, 140.0f);
    EXPECT_EQ(trail.m_history[0].facing, 1);
}

TEST_F(FollowerTrailTest, ACompanionLeftFarBehindJumpsToTheOldestEntry)
{
    FollowerTrail trail;
    trail.Init(2);
    trail.m_offset = {16, 0};
    trail.Update(&m_owner, m_owner.m_pos, 0);
    trail.Update(&m_owner, m_owner.m_pos, 0);
    // The owner teleports: the companion, more than 64 pixels from the oldest entry, snaps to it.
    m_owner.m_pos = {600, 100};
    trail.Update(&m_owner, m_owner.m_pos, 0);
    // The first update after the teleport leaves x 100 as the oldest entry. The second pushes it
    // out, so the oldest is then 600, some 500 pixels from the companion, and it jumps.
    trail.Update(&m_owner, m_owner.m_pos, 0);
    EXPECT_EQ(trail.m_pos, (CL_Vec2<float>{600, 100}));
}

}  // namespace
