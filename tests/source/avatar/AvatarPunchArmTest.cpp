// The per-frame half of a punch: how long each kind of punch lasts, the stretching arm of the plain
// punch, the worn objects' offer and the effects that fire while the punch lasts; the per-effect
// steps, their paced shots in the first fifth of a second, disguise, the pet's turn and stretching
// limb, the streams, and the ranged hit that waits for its shot's record only so long.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarPacketReceiver.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "avatar/TSEDRenderObject.h"

#include "source/particles/ParticleEmitter.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/KeptProcessState.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/LabCounts.h"
#include "tests/support/avatar/RecordingRenderObject.h"
#include "tests/support/game/WorldBlobBuilder.h"
#include "world/World.h"

#include "platform/system/RuntimeRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Binary fractions, so that the punch clock adds up exactly.
constexpr float kPunchArmFrame = 1.0f / 64;
// A quarter of kPunchArmFrame, so the same punch runs through about four times as many frames.
// Comparing the shots left at both lengths shows whether they follow the clock or the number of
// frames.
constexpr float kFinePunchArmFrame = 1.0f / 256;

// The tests drive UpdatePunch directly, one call per frame, and read the results from the record,
// the particle manager and the host. Members are destroyed in reverse order, so the kept process
// state is declared first and goes last, after the record, the particles and the host.
class AvatarPunchArmTest : public ::testing::Test {
protected:
    AvatarPunchArmTest()
    {
        // A fixed seed makes the random draws repeat from run to run. The test of the pet's
        // one-in-five second shot bounds a random count and would otherwise vary.
        platform::SeedRuntimeRandom(11);
        Prepare(m_record);
    }

    // Puts a record into a running punch without going through HandlePunch. The target (208, 176)
    // is the centre of tile (6, 5) at 32 units a tile. Neither the two clocks m_animTime and
    // m_animAuxTime nor m_animStep and the effect are touched, so a record used for a second punch
    // needs its clocks reset by the test.
    static void Prepare(AvatarRenderData& record, float frame = kPunchArmFrame)
    {
        record.m_pos = {100, 200};
        record.m_rect = {90, 170, 110, 200};
        record.m_targetPos = {208, 176};
        record.m_frameDelta = frame;
        record.m_animState = kAnimPunch;
    }

    // Frames until the punch ends (at most `limit`), each of kPunchArmFrame seconds.
    static int FramesUntilTheEnd(AvatarRenderData& record, int limit = 200)
    {
        // Counting starts at this call, not at the start of the punch: a record already stepped
        // once gives 16 where a new one gives 17.
        for (int frame = 1; frame <= limit; ++frame) {
            record.UpdatePunch(false);
            if (record.m_animState != kAnimPunch)
                return frame;
        }
        // Still punching after `limit` frames. Tests check for a count above 0 to rule this out,
        // and the held aim of effect 80 expects exactly this value.
        return -1;
    }

    int LegacyCount(int32_t type) { return testsupport::CountLegacyParticles(m_particles, type); }

    void ClearParticles() { testsupport::ClearLegacyParticles(m_particles); }

    // The legacy particles of `type` that one whole punch of `effect` leaves, at frames of `frame` s.
    int ShotsOfOnePunch(uint32_t effect, int32_t type, float frame)
    {
        // The particle manager is shared by the whole test, so shots left by an earlier punch
        // would be counted again without this.
        ClearParticles();
        AvatarRenderData record;
        Prepare(record, frame);
        record.m_punchEffectId = effect;
        // At 1/256 s a frame, 1000 frames are about 3.9 s, well beyond a quarter-second punch. The
        // check is an EXPECT because the ASSERT macros return without a value and cannot stand in
        // a function that returns int.
        EXPECT_GT(FramesUntilTheEnd(record, 1000), 0);
        return LegacyCount(type);
    }

    // The avatar renderer the punches make goes with the test.
    testsupport::KeptProcessState m_keptState;
    testsupport::AvatarLabHost m_host;
    ParticleManager m_particles;
    AvatarRenderData m_record;
};

TEST_F(AvatarPunchArmTest, EachKindOfPunchEndsOnItsOwnTime)
{
    struct Case {
        uint32_t effect;
        int frames;  // of 1/64 s
    };
    // The end comes on the first frame past the limit. Sixteen frames are exactly 0.25 s and do
    // not end the punch, so 17 is expected. 36 puts the end between 35/64 = 0.547 s and 36/64 =
    // 0.5625 s, and 13 puts it between 0.1875 s and 0.203 s.
    const Case cases[] = {{2, 17}, {55, 36}, {82, 36}, {152, 13}, {190, 17}, {6, 17}, {229, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        AvatarRenderData record;
        Prepare(record);
        record.m_punchEffectId = c.effect;
        EXPECT_EQ(FramesUntilTheEnd(record), c.frames);
    }
}

TEST_F(AvatarPunchArmTest, ThePlainPunchStretchesToTheTargetAndShrinksBack)
{
    // The shoulder lies at (+7, -14) from m_pos when the avatar faces right. Facing left mirrors
    // the x offset, which is why the test of effect 121 measures from x = 93.
    const CL_Vec2<float> shoulder(107, 186);
    const float reach = (m_record.m_targetPos - shoulder).Length();
    int frames = 0;
    // m_animStep stays 0 while the arm grows and changes when it starts to shrink. The bound of
    // 100 keeps a step that never changes from hanging the test.
    while (m_record.m_animStep == 0 && frames < 100) {
        m_record.UpdatePunch(false);
        ++frames;
    }
    EXPECT_EQ(frames, 13) << "the arm reaches the target 0.2 s after the punch began";
    // The stretch is not cut off at 1: the thirteenth frame stands at 13/64 = 0.203 s, which gives
    // 1.0156. With a reach of about 101.5 the arm scale is then 101.5 / 48 * 1.0156 = 2.147 along
    // its length and 1.523 across.
    const float stretch = m_record.m_animAuxTime / 0.2f;
    EXPECT_NEAR(m_record.m_armScale.y, reach / 48 * stretch, 0.001f);
    EXPECT_NEAR(m_record.m_armScale.x, 1.5f * stretch, 0.001f);
    // Taking 90 from atan2 makes 0 the angle of an arm pointing along +y. Here atan2(-10, 101) is
    // about -5.65 degrees, so the back arm stands near -95.65.
    EXPECT_NEAR(m_record.m_backArmAngle, std::atan2(176 - 186.0f, 208 - 107.0f) * 180 / 3.14159265f - 90, 0.01f);
    EXPECT_EQ(m_record.m_faceFrame, 4);

    const int more = FramesUntilTheEnd(m_record, 500);
    EXPECT_GT(more, 0);
    // The shrinking arm must be down to these sizes when the punch ends. 0.3 is a fifth of the
    // full width factor 1.5, and 0.20833333 is 10 / 48, the length scale that the formula above
    // gives for a reach of 10.
    EXPECT_LE(m_record.m_armScale.x, 0.3f);
    EXPECT_LE(m_record.m_armScale.y, 0.20833333f);
}

TEST_F(AvatarPunchArmTest, OnlyEffect121MirrorsTheBackArmFacingLeft)
{
    for (const uint32_t effect : {121u, 0u}) {
        SCOPED_TRACE(effect);
        AvatarRenderData record;
        Prepare(record);
        record.m_facingLeft = 1;
        record.m_targetPos = {0, 176};
        record.m_punchEffectId = effect;
        record.UpdatePunch(false);
        // From the mirrored shoulder atan2(-10, -93) is about -173.86, and less 90 that is
        // -263.86. This lies below -180, so a full turn is added and 96.14 is expected; effect 121
        // gives -96.14.
        const float aim = std::atan2(176 - 186.0f, 0 - 93.0f) * 180 / 3.14159265f - 90;
        const float expected = aim < -180 ? aim + 360 : aim;
        EXPECT_NEAR(record.m_backArmAngle, effect == 121 ? -expected : expected, 0.01f);
    }
}

// The worn object claims effect 214, so UpdatePunch leaves the arms and face to it but still
// advances the clock. If the clock stopped as well, the avatar would never leave the punch state.
TEST_F(AvatarPunchArmTest, AWornObjectThatTakesThePunchKeepsThePoseAndTheClock)
{
    testsupport::RenderObjectJournal journal;
    testsupport::RecordingRenderObject worn(4242, journal);
    worn.takesPunchEffect = 214;
    m_record.m_renderObjects = {&worn};
    m_record.m_punchEffectId = 214;
    // 33 and 9 are marker values: the plain punch would turn the back arm to the target, set face
    // 4 and change the arm scale from (1, 1), so any of these steps running would show.
    m_record.m_backArmAngle = 33;
    m_record.m_faceFrame = 9;
    EXPECT_EQ(FramesUntilTheEnd(m_record), 17);
    EXPECT_EQ(m_record.m_backArmAngle, 33.0f);
    EXPECT_EQ(m_record.m_faceFrame, 9);
    EXPECT_EQ(m_record.m_armScale, CL_Vec2<float>(1, 1));
}

TEST_F(AvatarPunchArmTest, SeatedAvatarsForgetTheirSeatlessEffects)
{
    m_record.m_isSeated = 1;
    // One record serves the whole loop. The six frames of this test add up to 6/64 s, so the punch
    // is still running at each check and the effect is cleared by the seat, not by the end of the
    // punch.
    for (const uint32_t effect : {167u, 190u, 205u, 225u, 232u}) {
        m_record.m_punchEffectId = effect;
        m_record.UpdatePunch(false);
        EXPECT_EQ(m_record.m_punchEffectId, 0u) << effect;
    }
    // The counterexample: an effect outside the list keeps its number on a seated avatar.
    m_record.m_punchEffectId = 191;
    m_record.UpdatePunch(false);
    EXPECT_EQ(m_record.m_punchEffectId, 191u);
}

TEST_F(AvatarPunchArmTest, ArmRowsWithComputedTargets)
{
    m_record.m_punchEffectId = 141;
    // Both arms start at 270 because the target angle depends on where they stand. One frame at
    // 900 a second turns 14.0625 degrees, so 255.94 is expected.
    m_record.m_backArmAngle = m_record.m_frontArmAngle = 270;
    m_record.UpdatePunch(false);
    EXPECT_NEAR(m_record.m_backArmAngle, 270 - 900 * kPunchArmFrame, 0.01f) << "both at 270 turn toward 200";
    EXPECT_EQ(m_record.m_backLegTarget, 1.0f);

    AvatarRenderData spinning;
    Prepare(spinning);
    spinning.m_punchEffectId = 211;
    spinning.m_backArmAngle = 100;
    float turned = 0;
    // Twenty frames turn 20 * 18.75 = 375 degrees, more than a full circle. The steps are
    // therefore summed one by one; the difference between first and last angle would lose a whole
    // turn.
    for (int frame = 0; frame < 20; ++frame) {
        const float before = spinning.m_backArmAngle;
        spinning.UpdatePunch(false);
        // A step that crosses 0 comes out negative: from 6.25 the arm goes to 347.5, a difference
        // of -341.25, and adding 360 gives back the 18.75 really turned.
        float step = before - spinning.m_backArmAngle;
        if (step < 0)
            step += 360;
        turned += step;
    }
    EXPECT_NEAR(turned, 20 * 1200 * kPunchArmFrame, 0.1f) << "backwards at 1200 a second for the whole punch";
}

// Each pass uses a new record, yet the variant goes on from the last one, so its counter is kept
// outside the record and shared by all avatars in the process.
TEST_F(AvatarPunchArmTest, TheRotatingEmitterVariantRunsOnAcrossAvatars)
{
    std::vector<float> variants;
    for (int i = 0; i < 4; ++i) {
        AvatarRenderData record;
        Prepare(record);
        record.m_punchEffectId = 190;
        record.UpdatePunch(false);
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            ParticleEmitter* emitter = m_particles.GetEmitter(slot);
            if (emitter->m_bActive && emitter->m_vars.m_effectType == 646) {
                variants.push_back(emitter->m_vars.m_value);
                // Stopped so that the next pass does not find this emitter again and add its value
                // twice.
                emitter->Stop();
            }
        }
    }
    ASSERT_EQ(variants.size(), 4u);
    for (size_t i = 1; i < variants.size(); ++i) {
        // The variants run 0, 1, 2, 0. The first value is not checked because it depends on what
        // ran earlier in the process; four values give three successions, enough to include the
        // wrap from 2 to 0 from any start.
        EXPECT_EQ(variants[i], std::fmod(variants[i - 1] + 1, 3.0f));
    }
}

TEST_F(AvatarPunchArmTest, TheNeckShotFiresOnlyOnTheTenthSecondTick)
{
    // Counts live legacy particles without asking for a type, which works only because effect 2
    // leaves none itself: the frame without the tick must give 0.
    auto neckShots = [this] { return testsupport::CountLiveLegacyParticles(m_particles); };
    m_record.m_clothes[kSlotChest] = 6260;
    m_record.m_punchEffectId = 2;
    m_record.UpdatePunch(false);
    EXPECT_EQ(neckShots(), 0);
    m_record.UpdatePunch(true);
    const int afterTick = neckShots();
    EXPECT_GT(afterTick, 0);
    // The same chest item and another tick, but effect 18: the count stands still, so the neck
    // shot depends on the effect as well as on the tick.
    m_record.m_punchEffectId = 18;
    m_record.UpdatePunch(true);
    EXPECT_EQ(neckShots(), afterTick);
}

TEST_F(AvatarPunchArmTest, EachStepEndsThePunchAfterAQuarterSecond)
{
    for (const uint32_t effect : {1u, 7u, 12u, 13u, 19u, 20u, 39u, 40u, 47u, 57u, 64u, 79u, 96u, 128u, 131u, 135u,
                                  144u, 199u}) {
        SCOPED_TRACE(effect);
        AvatarRenderData record;
        Prepare(record);
        record.m_punchEffectId = effect;
        EXPECT_EQ(FramesUntilTheEnd(record), 17);
    }
}

TEST_F(AvatarPunchArmTest, StepsShowTheirFaceAndPose)
{
    struct Case {
        uint32_t effect;
        uint8_t face;
        float back;   // after one frame from 90 / 90
        // A negative value means that the front arm is not checked for this effect.
        float front;
    };
    // The angles are speeds times one frame: 900 a second is 14.06 degrees, 450 is 7.03, 1500 is
    // 23.44 and 1800 is 28.13. One frame shows the speed and the direction of a turn, not the
    // angle at which it stops.
    const Case cases[] = {
        {128, 3, 90 - 900 * kPunchArmFrame, 90 + 1800 * kPunchArmFrame},
        {199, 4, 90 - 450 * kPunchArmFrame, 90 + 1500 * kPunchArmFrame},
        {57, 8, 90 - 900 * kPunchArmFrame, -1},
        {64, 17, 90, -1},
        {52, 4, 90 - 900 * kPunchArmFrame, 90 - 900 * kPunchArmFrame},
        {13, 4, 90 - 900 * kPunchArmFrame, 90 + 1800 * kPunchArmFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        AvatarRenderData record;
        Prepare(record);
        record.m_punchEffectId = c.effect;
        record.m_backArmAngle = record.m_frontArmAngle = 90;
        record.UpdatePunch(false);
        EXPECT_EQ(record.m_faceFrame, c.face);
        EXPECT_NEAR(record.m_backArmAngle, c.back, 0.01f);
        if (c.front >= 0) {
            EXPECT_NEAR(record.m_frontArmAngle, c.front, 0.01f);
        }
    }

    // The hop lifts the legs and sets them down when the punch ends.
    m_record.m_punchEffectId = 20;
    m_record.UpdatePunch(false);
    EXPECT_EQ(m_record.m_backLegTarget, 2.0f);
    EXPECT_GT(m_record.m_backLegOffset, 0.0f);
    // The return value is not needed: the leg offsets below are checked once the punch is over.
    FramesUntilTheEnd(m_record);
    EXPECT_EQ(m_record.m_backLegOffset, 0.0f);
    EXPECT_EQ(m_record.m_frontLegOffset, 0.0f);
}

TEST_F(AvatarPunchArmTest, ShotsArePacedByTheirIntervalInTheFirstFifthOfASecond)
{
    struct Case {
        const char* what;
        uint32_t effect;
        int32_t type;
        int shots;  // particles of `type` left by one punch at 1/64 s frames
    };
    // At 0.02 s ten shots fit into 0.2 s, and effect 57 leaves two particles for each. A frame is
    // 0.0156 s, so the overshoot of each shot has to carry into the next countdown; restarting it
    // in full would fire on every second frame, about seven times. At 0.06 s shots fall due at 0,
    // 0.06, 0.12 and 0.18 s, which makes four.
    const Case cases[] = {
        {"double shot: two per shot every 0.02 s", 57, 71, 20},
        {"chest shot every 0.06 s", 64, 163, 4},
        {"gun 28 every 0.02 s", 28, 55, 10},
        {"gun 74 every 0.02 s", 74, 68, 10},
        {"beam 47 every 0.04 s", 47, 139, 6},
        {"water spray: two per shot every 0.02 s", 39, 43, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShotsOfOnePunch(c.effect, c.type, kPunchArmFrame), c.shots);
    }
}

// Gun 19 fires from the hat while one of the hat guns 8006 to 8012 is worn, else its plain shot.
TEST_F(AvatarPunchArmTest, Gun19FiresFromTheHatGuns)
{
    struct Case {
        uint16_t hat;
        bool fromHat;
    };
    // The ids just outside and just inside both ends of the range catch a bound that is off by
    // one.
    for (const Case c : {Case{8005, false}, Case{8006, true}, Case{8012, true}, Case{8013, false}}) {
        SCOPED_TRACE(c.hat);
        ClearParticles();
        AvatarRenderData record;
        Prepare(record);
        record.m_clothes[kSlotHat] = c.hat;
        record.m_punchEffectId = 19;
        EXPECT_GT(FramesUntilTheEnd(record, 1000), 0);
        // Exactly one of the two types may appear: a worn hat gun replaces the plain shot and does
        // not add to it.
        EXPECT_EQ(LegacyCount(275) > 0, c.fromHat);
        EXPECT_EQ(LegacyCount(43) > 0, !c.fromHat);
    }
}

TEST_F(AvatarPunchArmTest, RaisedHandShotsDoNotFollowTheFrameRate)
{
    for (const uint32_t effect : {36u, 50u, 56u}) {
        SCOPED_TRACE(effect);
        const int32_t type = effect == 36 ? 122 : effect == 50 ? 57 : 55;
        const int coarse = ShotsOfOnePunch(effect, type, kPunchArmFrame);
        EXPECT_GT(coarse, 0);
        // Were a shot tied to each frame, the finer frames would leave about four times as many.
        // Equal counts show that the number depends on the time passed alone.
        EXPECT_EQ(ShotsOfOnePunch(effect, type, kFinePunchArmFrame), coarse);
    }
}

TEST_F(AvatarPunchArmTest, DisguiseKeepsThePoseAndThePaceButNotTheShots)
{
    m_record.m_disguiseActive = 1;
    m_record.m_punchEffectId = 28;
    m_record.m_backArmAngle = 90;
    m_record.UpdatePunch(false);
    // The first frame sets the countdown to the interval and takes the frame off, 0.02 - 0.015625
    // = 0.004375, just as if a shot had been fired. The pace is thus kept while the particle is
    // held back.
    EXPECT_NEAR(m_record.m_animTime, 0.02f - kPunchArmFrame, 0.0001f) << "the countdown runs on";
    EXPECT_NEAR(m_record.m_backArmAngle, 90 - 900 * kPunchArmFrame, 0.01f);
    // One frame has already run, so 16 more make the usual 17.
    EXPECT_EQ(FramesUntilTheEnd(m_record), 16);
    EXPECT_EQ(LegacyCount(55), 0);

    // The pet turn's sparkle of hat 3736 is not a shot: it shows even in disguise.
    AvatarRenderData sparkling;
    Prepare(sparkling);
    sparkling.m_disguiseActive = 1;
    sparkling.m_clothes[kSlotHat] = 3736;
    sparkling.m_punchEffectId = 12;
    FramesUntilTheEnd(sparkling);
    EXPECT_GT(LegacyCount(110), 0);
}

TEST_F(AvatarPunchArmTest, ThePetShootsAndTurnsTowardTheTarget)
{
    NetAvatar owner;
    owner.m_pet.m_itemId = 7750;
    // The pet stands at x = 300, right of the target at 208, and starts facing right, so the turn
    // to the left is visible in m_facingLeft.
    owner.m_pet.m_pos = {300, 190};
    owner.m_pet.m_facingLeft = 0;
    m_record.m_pNetAvatar = &owner;
    m_record.m_punchEffectId = 11;
    m_record.UpdatePunch(false);
    EXPECT_EQ(owner.m_pet.m_facingLeft, 1) << "the target lies left of the pet";
    EXPECT_EQ(LegacyCount(57), 1);

    // Without a pet the shots are skipped and the punch still ends.
    owner.m_pet.m_itemId = 0;
    ClearParticles();
    // Removing the pet after the first frame must not disturb the clock: 1 + 16 frames is the
    // usual length.
    EXPECT_EQ(FramesUntilTheEnd(m_record), 16);
    EXPECT_EQ(LegacyCount(57), 0);
}

// The punches that turn the pet toward their target slow its following: its own strike (170) more
// than a turn (the pet's shot 11 and turn 12); its limb's stretch (7) leaves it as it was.
TEST_F(AvatarPunchArmTest, PunchesThatTurnThePetSetItsFollowSpeed)
{
    struct Case {
        uint32_t effect;
        float speed;
    };
    // 7.6 is the follow speed that a new pet starts with, since the test never sets one. If that
    // default changes, this row has to change with it.
    const Case cases[] = {{11, kPetTurnFollowSpeed}, {12, kPetTurnFollowSpeed}, {170, kPetPunchFollowSpeed}, {7, 7.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        NetAvatar owner;
        owner.m_pet.m_itemId = 7750;
        owner.m_pet.m_pos = {300, 190};
        AvatarRenderData record;
        Prepare(record);
        record.m_pNetAvatar = &owner;
        record.m_punchEffectId = c.effect;
        record.UpdatePunch(false);
        EXPECT_FLOAT_EQ(owner.m_pet.m_followSpeed, c.speed);
    }
}

// A device shirt whose own animation shows, as the shirt's class will answer.
class ShowingDeviceShirt : public TSEDRenderObject {
public:
    bool IsCustomAnimationVisible() override { return true; }
};

// While punching with effect 167 the device shirt shoots a spark at the target once its 0.2 s have
// passed, one in a quarter-second punch; a shirt whose device is hidden (mode bit 0x40000) shoots none.
TEST_F(AvatarPunchArmTest, TheDeviceShirtSparksAtTheTargetEveryFifthOfASecond)
{
    // Finds the sparks by effect type among the active emitters. The pointers refer to the
    // manager's own slots, so they are read before anything else is fired.
    const auto sparks = [this] {
        std::vector<const ParticleEmitter*> found;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            const ParticleEmitter* emitter = m_particles.GetEmitter(slot);
            if (emitter->m_bActive && emitter->m_vars.m_effectType == 466)
                found.push_back(emitter);
        }
        return found;
    };
    TSEDRenderObject hidden;
    m_host.renderObjects[10048] = &hidden;
    m_record.m_punchEffectId = 167;
    m_record.m_stateFlags2 |= 0x40000;
    EXPECT_GT(FramesUntilTheEnd(m_record), 0);
    EXPECT_TRUE(sparks().empty());
    // Clears only the mode bit and leaves the other state flags as they were. The effect number is
    // not set again: the second half relies on the record still holding 167.
    m_record.m_stateFlags2 &= ~0x40000u;

    ShowingDeviceShirt shirt;
    shirt.m_scale = {1, 1};  // as the avatar's last drawing left it
    m_host.renderObjects[10048] = &shirt;
    Prepare(m_record);
    // Prepare does not reset the clocks. Time left over from the first punch would shift the
    // moment of the spark and the end of the second punch.
    m_record.m_animTime = 0;
    m_record.m_animAuxTime = 0;
    EXPECT_GT(FramesUntilTheEnd(m_record), 0);
    std::vector<const ParticleEmitter*> shot = sparks();
    // The first spark is due at 0.2 s and the next would be due at 0.4 s, after the punch has
    // ended at 0.25 s.
    ASSERT_EQ(shot.size(), 1u);
    EXPECT_EQ(shot[0]->m_vars.m_cell, CL_Vec2<int32_t>(2, 13));
    EXPECT_EQ(shot[0]->m_vars.m_targetPos, CL_Vec2<float>(208, 176));
    EXPECT_EQ(shot[0]->m_vars.m_pos, CL_Vec2<float>(96, 184)) << "behind the avatar, which faces right";
    // The host outlives both shirts, which are locals of this test, so its pointers to them are
    // dropped here.
    m_host.renderObjects.clear();
}

// Pet 7750's shot of effect 6 has a second shot from the arm, one shot in five, seen only by a local
// player with a see-hidden face item.
TEST_F(AvatarPunchArmTest, ThePetsSecondShotShowsOnlyToPlayersWhoSeeHidden)
{
    NetAvatar owner;
    owner.m_pet.m_itemId = 7750;
    owner.m_pet.m_pos = {300, 190};
    NetAvatar local;
    m_host.localAvatar = &local;
    for (const uint16_t face : {uint16_t(0), uint16_t(3710), uint16_t(4552)}) {
        SCOPED_TRACE(testing::Message() << "local face " << face);
        // What counts is the local player's m_wornClothes, not the clothes of the pet's owner or
        // of the punching record.
        local.m_wornClothes[kSlotFace] = face;
        ClearParticles();
        // Each punch is a new record stepped for one frame, so the main shot 237 appears exactly
        // 40 times. At one in five about 8 second shots are expected; the bounds above 0 and below
        // 20 leave room for chance without accepting one at every punch.
        for (int punch = 0; punch < 40; ++punch) {
            AvatarRenderData record;
            Prepare(record);
            record.m_pNetAvatar = &owner;
            record.m_punchEffectId = 6;
            record.UpdatePunch(false);
        }
        EXPECT_EQ(LegacyCount(237), 40);
        if (face == 0) {
            EXPECT_EQ(LegacyCount(154), 0);
        } else {
            EXPECT_GT(LegacyCount(154), 0);
            EXPECT_LT(LegacyCount(154), 20);
        }
    }
    m_host.localAvatar = nullptr;
}

TEST_F(AvatarPunchArmTest, ThePetsLimbStretchesToTheTargetAndShrinksBack)
{
    NetAvatar owner;
    owner.m_pet.m_itemId = 7750;
    owner.m_pet.m_pos = {80, 190};
    m_record.m_pNetAvatar = &owner;
    m_record.m_punchEffectId = 7;
    int frames = 0;
    while (m_record.m_animStep == 0 && frames < 100) {
        m_record.UpdatePunch(false);
        ++frames;
    }
    EXPECT_EQ(frames, 13) << "the limb reaches the target after 0.2 s";
    EXPECT_GT(m_record.m_armScale.y, 1.0f);
    // The limb follows the same width formula as the plain arm, 1.5 * 0.203125 / 0.2 = 1.523, and
    // must shrink to the same two limits before the punch ends.
    EXPECT_NEAR(m_record.m_armScale.x, 1.5f * (13 * kPunchArmFrame) / 0.2f, 0.001f);
    EXPECT_TRUE(m_record.m_faceFrame == 13 || m_record.m_faceFrame == 14);
    EXPECT_GT(FramesUntilTheEnd(m_record, 500), 0);
    EXPECT_LE(m_record.m_armScale.x, 0.3f);
    EXPECT_LE(m_record.m_armScale.y, 0.20833333f);
}

TEST_F(AvatarPunchArmTest, TheRangedHitWaitsForTheShotOnlySoLong)
{
    auto world = std::make_unique<World>();
    const std::vector<uint8_t> bytes = testsupport::WorldBlobBuilder(8, 8).Build();
    ASSERT_TRUE(world->LoadFromMem(bytes.data(), bytes.size(), kFormClient));
    // The host holds a bare pointer into `world`, which is a local, so it is set back to null at
    // the end of the test.
    m_host.tileMap = world->GetTileMap();

    // Another player's charge: the shot's record is lost, and after five seconds the punch ends and
    // the counters are cleared so that the next punch is not refused.
    NetAvatar remote;
    remote.AttachReceiver(std::make_unique<AvatarPacketReceiver>());
    remote.m_clothes[kSlotHand] = 5480;
    remote.m_bChargeArmed = 1;
    remote.m_chargeLevel = 2;
    AvatarRenderData charging;
    // Quarter-second frames keep the long wait short to run and still add up exactly: 20 frames
    // are 5 s, and the 21st is the first one past it.
    Prepare(charging, 0.25f);
    charging.m_pNetAvatar = &remote;
    charging.m_punchEffectId = 80;
    EXPECT_EQ(FramesUntilTheEnd(charging), 21);
    EXPECT_EQ(remote.m_bChargeArmed, 0.0f);
    EXPECT_EQ(remote.m_chargeLevel, 0.0f);
    EXPECT_TRUE(m_host.tileRequests.empty());

    // The local player's charge waits while the button aims it; one left without its shot (disarmed
    // by another press) ends after the same while, its counters cleared and nothing sent.
    NetAvatar local;
    m_host.localAvatar = &local;
    local.m_clothes[kSlotHand] = 5480;
    local.m_chargeTime = 800;
    local.m_bAiming = 1;
    AvatarRenderData aiming;
    Prepare(aiming, 0.25f);
    aiming.m_pNetAvatar = &local;
    aiming.m_punchEffectId = 80;
    // A hundred frames are 25 s, five times the wait that ends a punch without its shot.
    EXPECT_EQ(FramesUntilTheEnd(aiming, 100), -1) << "aimed for as long as the button is held";
    local.m_bAiming = 0;
    // Again 21 frames, so the wait is counted from the release and the 25 s spent aiming add
    // nothing to it.
    EXPECT_EQ(FramesUntilTheEnd(aiming), 21);
    EXPECT_EQ(local.m_chargeTime, 0.0f);
    EXPECT_TRUE(m_host.tileRequests.empty());

    // The local player's released charge ends at once and punches the target tile.
    AvatarRenderData released;
    Prepare(released);
    // `local` is used as the previous step left it, not aiming and with its charge time at 0, so
    // this step depends on the order of the blocks.
    released.m_pNetAvatar = &local;
    released.m_punchEffectId = 80;
    EXPECT_EQ(FramesUntilTheEnd(released), 1);
    ASSERT_EQ(m_host.tileRequests.size(), 1u);
    // The request names the tile under the target position: 208 / 32 and 176 / 32 rounded down are
    // 6 and 5.
    EXPECT_EQ(m_host.tileRequests[0].x, 6);
    EXPECT_EQ(m_host.tileRequests[0].y, 5);
    EXPECT_EQ(m_host.tileRequests[0].item, 18);
    m_host.tileMap = nullptr;
}

TEST_F(AvatarPunchArmTest, TheHandStreamRunsAlongTheArmAndTheHairStreamFollowsTheAvatar)
{
    m_record.m_punchEffectId = 144;
    m_record.m_facingLeft = 1;
    m_record.UpdatePunch(false);
    const ParticleEmitter& hand = m_record.m_clothingParticles[kSlotHand];
    EXPECT_EQ(hand.m_vars.m_effectType, 308);
    EXPECT_EQ(hand.m_vars.m_value, 180.0f);
    EXPECT_EQ(hand.m_vars.m_targetPos, m_record.m_targetPos);

    AvatarRenderData hair;
    Prepare(hair);
    hair.m_clothes[kSlotHair] = 9462;
    hair.m_punchEffectId = 151;
    hair.m_scale = {2, 2};
    hair.m_patternOrigin = {10, 20};
    ParticleEmitter& stream = hair.m_clothingParticles[kSlotHair];
    // The stream is set up and switched on by hand because this test is about moving one that
    // already runs, not about starting it.
    stream.Setup(340, {4, 5}, 0, false);
    stream.m_bActive = true;
    hair.UpdatePunch(false);
    // The offsets 12 and 30 come out as (10 - 4) * 2 and (20 - 5) * 2, from the pattern origin,
    // the point given to Setup and the scale of 2.
    EXPECT_EQ(stream.m_vars.m_pos, CL_Vec2<float>(100 + 12, 200 + 30));
    EXPECT_EQ(stream.m_vars.m_scale, CL_Vec2<float>(2, 2));
    EXPECT_EQ(hair.m_faceFrame, 4);
}

// A worn object that counts the frames of clothing effects it is given.
class EffectCountingObject : public AvatarRenderObject {
public:
    explicit EffectCountingObject(int32_t itemId) : AvatarRenderObject(0, itemId) {}
    // Counts the calls and does nothing else, so no real clothing effect can blur the result.
    void UpdateEffects(AvatarRenderData*, bool, bool, bool, bool) override { ++frames; }
    int frames = 0;
};

TEST_F(AvatarPunchArmTest, TheSmallAvatarsWornItemRunsItsEffectsDuringThePunch)
{
    struct Case {
        uint32_t effect;
        int32_t item;
    };
    for (const Case c : {Case{87, 6892}, Case{179, 10392}}) {
        for (const bool small : {true, false}) {
            SCOPED_TRACE(testing::Message() << "effect " << c.effect << " small " << small);
            EffectCountingObject worn(c.item);
            AvatarRenderData record;
            Prepare(record);
            record.m_renderObjects = {&worn};
            // Bit 0x400 marks the small avatar. For it the punch itself has to run the worn item's
            // effects; at normal size the clothing pass does so, and a call from here would run
            // them twice in a frame.
            record.m_stateFlags = small ? 0x400 : 0;
            record.m_punchEffectId = c.effect;
            record.UpdatePunch(false);
            EXPECT_EQ(worn.frames, small ? 1 : 0) << "the clothing pass is off only for the small avatar";
        }
    }
}

TEST_F(AvatarPunchArmTest, TheHatEmitterShootsAtTheTargetWhileTheFrontArmRises)
{
    m_record.m_punchEffectId = 179;
    m_record.m_facingLeft = 1;
    m_record.m_renderOffset = {2, -3};
    m_record.m_bodyScale = {1.5f, 1.5f};
    m_record.UpdatePunch(false);
    const ParticleEmitter& hat = m_record.m_clothingParticles[kSlotHat];
    EXPECT_TRUE(hat.m_bActive);
    EXPECT_EQ(hat.m_vars.m_effectType, 565);
    // The emitter sits at m_pos plus m_renderOffset, (100 + 2, 200 - 3), and takes its scale from
    // m_bodyScale.
    EXPECT_EQ(hat.m_vars.m_pos, CL_Vec2<float>(102, 197));
    EXPECT_EQ(hat.m_vars.m_targetPos, CL_Vec2<float>(208, 176));
    EXPECT_EQ(hat.m_vars.m_scale, CL_Vec2<float>(1.5f, 1.5f));
    EXPECT_EQ(m_record.m_faceFrame, 4);
    // From 0 to 200 is 200 degrees forwards but 160 backwards, so the arm turns down through 0 and
    // stands at 360 - 28.125 = 331.875 after one frame.
    EXPECT_NEAR(m_record.m_frontArmAngle, 360 - 1800 * kPunchArmFrame, 0.01f) << "the short way to 200, across 0";

    AvatarRenderData timed;
    Prepare(timed);
    timed.m_punchEffectId = 179;
    EXPECT_EQ(FramesUntilTheEnd(timed), 17) << "the first frame past 0.25 s";
}

}  // namespace
