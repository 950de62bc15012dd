// Punches that a worn item tells in its option text: where on the arm the shot starts, the sound,
// the arm aim, the slot emitter or the counted legacy shot at the punch, and the paced shots, pose
// and end while the punch lasts. The items come from a real item database.
#include "avatar/AvatarRenderData.h"

#include "avatar/NetAvatar.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/LabCounts.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A binary fraction, so that the punch clock adds up exactly.
constexpr float kPatternFrame = 1.0f / 64;
// The hand item whose options each test writes.
constexpr uint16_t kPatternHand = 300;
// The item that never spawns its legacy effect at the punch.
constexpr uint16_t kNoLegacyHand = 9348;

// Each test writes option text into the item database, then either starts a punch through
// HandlePunch or FirePunchPattern, or runs one already set up through UpdatePunch. The database
// belongs to the process and not to the fixture, so it has to be put back afterwards.
class AvatarPunchPatternTest : public testsupport::HeadlessTest {
protected:
    AvatarPunchPatternTest()
    {
        // Position and size describe the same box as the record's m_rect: 90 to 110 across and 170
        // to 200 down.
        m_owner.m_pos = {90, 170};
        m_owner.m_size = {20, 30};
        m_record.m_pNetAvatar = &m_owner;
        m_record.m_pos = {100, 200};
        m_record.m_rect = {90, 170, 110, 200};
        m_record.m_frameDelta = kPatternFrame;
        // The punched tile lies right of the avatar: centre (208, 176).
        m_tile.m_x = 6;
        m_tile.m_y = 5;
    }
    ~AvatarPunchPatternTest() override
    {
        // Loads an empty database over the one the test wrote, so that its option texts do not
        // reach the tests that follow.
        testsupport::ItemsDatBuilder empty;
        empty.LoadInto(*GetItemInfoManager());
    }

    // Loads a database in which the hand item (and item 9348 when asked) carries `options`.
    void GiveHandOptions(const std::string& options, uint16_t hand = kPatternHand)
    {
        // The builder starts afresh on each call, so options from an earlier call in the same test
        // do not linger.
        testsupport::ItemsDatBuilder items;
        ItemInfo& item = items.Item(hand);
        item.bodyPart = kSlotHand;
        item.visualOptions = options;
        // A failed ASSERT leaves only this helper and not the calling test; the hand slots below
        // then keep their old item.
        ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
        // The item goes into the hand of both the record and its owner, so the two agree about
        // what is worn.
        m_record.m_clothes[kSlotHand] = hand;
        m_owner.m_clothes[kSlotHand] = hand;
    }

    const ItemVisualOptions& Options(uint16_t hand = kPatternHand)
    {
        return GetItemInfoManager()->GetItemVisualOptions(hand);
    }

    void Punch(uint32_t effect)
    {
        // The effect has to be in place before HandlePunch, which starts the punch at the tile;
        // the later frames belong to UpdatePunch.
        m_record.m_punchEffectId = effect;
        m_record.HandlePunch(&m_tile);
    }

    int LegacyCount(int32_t type) { return testsupport::CountLegacyParticles(m_particles, type); }
    std::vector<std::string> Sounds() const { return testsupport::HeardSoundFiles(m_host); }

    // Frames of kPatternFrame until the punch ends (at most `limit`).
    int FramesUntilTheEnd(int limit)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            m_record.UpdatePunch(false);
            if (m_record.m_animState != kAnimPunch)
                return frame;
        }
        return -1;
    }

    testsupport::AvatarLabHost m_host;
    ParticleManager m_particles;
    NetAvatar m_owner;
    AvatarRenderData m_record;
    Tile m_tile;
};

TEST_F(AvatarPunchPatternTest, TheOriginLiesOnTheArmByModeAndParameters)
{
    m_record.m_targetPos = {208, 176};
    // Set before the table is built, because GetFrontArmPoint gives the expected points for the
    // arm as it stands at that moment.
    m_record.m_frontArmAngle = 30;
    const CL_Vec2<float> s = m_record.m_scale;
    struct Case {
        const char* options;
        CL_Vec2<float> expected;
    };
    // In mode 0 the parameters are added to the default point (6, 4): 2,1 gives (8, 5), and a lone
    // 2 gives (8, 4). In mode 1 they replace the default (-7, -12), so 3,-2 gives (103, 198). The
    // pair 0,0 counts as not given and leaves the default in place.
    const Case cases[] = {
        {"op_punch_pattern:0", m_record.GetFrontArmPoint(s, 6, 4)},
        {"op_punch_pattern:0;op_params:0,0", m_record.GetFrontArmPoint(s, 6, 4)},
        {"op_params:2,1", m_record.GetFrontArmPoint(s, 8, 5)},
        {"op_params:2", m_record.GetFrontArmPoint(s, 8, 4)},
        // The arm tip: the shoulder point (-7, -12) unless the parameters move it; the arm angle plays no part.
        {"op_punch_pattern:1", {100 - 7, 200 - 12}},
        {"op_punch_pattern:1;op_params:0,0", {100 - 7, 200 - 12}},
        {"op_punch_pattern:1;op_params:3,-2", {100 + 3, 200 - 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        GiveHandOptions(c.options);
        CL_Vec2<float> origin;
        float angle = 0;
        float reach = 0;
        m_record.ComputePunchPatternOrigin(Options(), origin, angle, reach);
        EXPECT_NEAR(origin.x, c.expected.x, 0.001f);
        EXPECT_NEAR(origin.y, c.expected.y, 0.001f);
        EXPECT_NEAR(reach, (m_record.m_targetPos - origin).Length(), 0.001f);
        EXPECT_NEAR(angle, AngleBetweenPointsDeg(m_record.m_targetPos, origin), 0.001f);
    }
}

TEST_F(AvatarPunchPatternTest, APunchFiresTheSlotEmitterInPlaceOfTheLegacyShot)
{
    // Both particle options are present on purpose: op_particle2 drives the slot emitter and wins,
    // so the legacy shot of op_particle1 is neither spawned nor counted.
    GiveHandOptions("ONPUNCHSTART;op_punch_pattern:0;op_params:2,1;op_particle2:55;op_particle1:9;op_audio:audio/zap.wav");
    // A leftover countdown, so that the 0 expected below can only come from the punch resetting
    // it.
    m_record.m_animTime = 0.7f;
    Punch(111);
    EXPECT_EQ(LegacyCount(9), 0);
    EXPECT_EQ(m_record.m_patternShotCount, 0);
    EXPECT_EQ(m_record.m_animTime, 0.0f) << "without a fire rate the countdown starts at 0";
    // A reference into the record, so the checks after the second punch read the same emitter in
    // its new state.
    const ParticleEmitter& slot = m_record.m_clothingParticles[kSlotHand];
    EXPECT_FALSE(slot.m_bActive) << "one burst, then the emitter stops";
    EXPECT_EQ(Sounds(), std::vector<std::string>{"audio/zap.wav"});
    const CL_Vec2<float> origin = m_record.GetFrontArmPoint(m_record.m_scale, 8, 5);
    EXPECT_NEAR(m_record.m_patternOrigin.x, origin.x, 0.001f);
    EXPECT_NEAR(m_record.m_patternOrigin.y, origin.y, 0.001f);

    GiveHandOptions("ONPUNCHSTART;op_particle2:55;EXTEND_FROM_EMITTER;OP_P2FACING;fire_rate:0.3");
    m_record.m_facingLeft = 1;
    // Gives the emitter a place before the punch. EXTEND_FROM_EMITTER keeps that place and stores
    // the way from it to the arm as the offset, which is checked below as the origin less (50,
    // 60).
    m_record.m_clothingParticles[kSlotHand].m_vars.m_pos = {50, 60};
    m_record.m_targetPos = {0, 176};
    m_tile.m_x = 0;
    Punch(111);
    EXPECT_TRUE(slot.m_bActive) << "an emitter extended from its place keeps running";
    EXPECT_EQ(slot.m_vars.m_effectType, 55);
    // OP_P2FACING passes the facing on as the emitter's value, which is -1 for an avatar facing
    // left.
    EXPECT_EQ(slot.m_vars.m_value, -1.0f);
    EXPECT_EQ(slot.m_vars.m_targetPos, m_tile.GetCenterPos());
    EXPECT_EQ(slot.m_vars.m_offset, m_record.m_patternOrigin - CL_Vec2<float>(50, 60));
    // The fire rate becomes the starting countdown, where the first punch without one started at
    // 0.
    EXPECT_EQ(m_record.m_animTime, 0.3f);
}

TEST_F(AvatarPunchPatternTest, LegacyShotsAreCountedAndTheFlareFollows)
{
    GiveHandOptions("ONPUNCHSTART;op_particle1:12;OP_WITH_PE_GUN_FLARE");
    Punch(111);
    Punch(111);
    // Type 16 is the flare. It is spawned once for each punch, in step with the count of legacy
    // shots.
    EXPECT_EQ(LegacyCount(16), 2);
    EXPECT_EQ(m_record.m_patternShotCount, 2);

    GiveHandOptions("ONPUNCHSTART;op_particle1:12;OP_WITH_PE_GUN_FLARE;OP_ARM2TARGET;op_audio:audio/zap.wav",
                    kNoLegacyHand);
    // Forgets the sounds of the earlier punches, so that the list below holds those of this punch
    // alone.
    m_host.sounds.clear();
    Punch(111);
    EXPECT_EQ(m_record.m_patternShotCount, 2) << "item 9348 never spawns its legacy shot";
    EXPECT_EQ(LegacyCount(16), 3) << "but keeps its flare";
    EXPECT_EQ(Sounds(), std::vector<std::string>{"audio/zap.wav"});
    // The front arm points at the target from the origin the arm had before it turned.
    EXPECT_GT(m_record.m_frontArmAngle, 0.0f);
}

TEST_F(AvatarPunchPatternTest, ArmsAimAtTheTargetAndTheOriginFollowsTheArm)
{
    GiveHandOptions("ONPUNCHSTART;OP_ARM1TARGET;OP_ARM2TARGET");
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left);
        m_record.m_facingLeft = left ? 1 : 0;
        // Both arms go back to 0 for each facing; otherwise the second pass would start from the
        // aim left by the first.
        m_record.m_frontArmAngle = 0;
        m_record.m_backArmAngle = 0;
        m_record.m_targetPos = {left ? 0.0f : 208.0f, 176};
        m_record.FirePunchPattern(GetItemInfoManager()->GetItem(kPatternHand));
        EXPECT_EQ(m_record.m_backArmAngle, m_record.m_frontArmAngle);
        // The aim is negative facing left and positive facing right, and both arms take the same
        // angle.
        EXPECT_EQ(left, m_record.m_frontArmAngle < 0);
        // Worked out after the shot and so on the turned arm. An origin taken before the aim would
        // still be the point of an arm at angle 0 and would not match.
        const CL_Vec2<float> origin = m_record.GetFrontArmPoint(m_record.m_scale, 6, 4);
        EXPECT_NEAR(m_record.m_patternOrigin.x, origin.x, 0.001f) << "the origin is taken again on the turned arm";
        EXPECT_NEAR(m_record.m_patternOrigin.y, origin.y, 0.001f);
    }
}

TEST_F(AvatarPunchPatternTest, NothingHappensWithoutTheStartWordOrWhileDisguised)
{
    struct Case {
        const char* what;
        const char* options;
        bool disguised;
        const char* customSound;
        std::vector<std::string> sounds;
    };
    // The sound and the shot are decided separately: the name that leaves the game folder is not
    // played, yet its shot is still counted.
    const Case cases[] = {
        {"no start word", "op_particle1:12;op_audio:audio/zap.wav", false, "", {}},
        {"disguised", "ONPUNCHSTART;op_particle1:12;op_audio:audio/zap.wav", true, "", {}},
        {"a name that leaves the game folder", "ONPUNCHSTART;op_particle1:12;op_audio:../../etc/passwd", false, "",
         {}},
        {"the owner's own punch sound wins", "ONPUNCHSTART;op_particle1:12;op_audio:audio/zap.wav", false,
         "audio/mine.wav", {"audio/mine.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GiveHandOptions(c.options);
        m_host.sounds.clear();
        m_record.m_patternShotCount = 0;
        m_record.m_disguiseActive = c.disguised ? 1 : 0;
        m_owner.m_weaponSounds[0] = c.customSound;
        m_record.FirePunchPattern(GetItemInfoManager()->GetItem(kPatternHand));
        EXPECT_EQ(Sounds(), c.sounds);
        // Derives the expectation from the row itself: a shot is due when the text begins with the
        // start word and the avatar is not disguised.
        const bool fires = std::string(c.options).find("ONPUNCHSTART") == 0 && !c.disguised;
        EXPECT_EQ(m_record.m_patternShotCount, fires ? 1 : 0);
    }
    // A null item has to return quietly; there is no value to check, only that the call comes
    // back.
    m_record.FirePunchPattern(nullptr);
}

TEST_F(AvatarPunchPatternTest, WhileThePunchLastsTheOptionsPoseAndPaceTheShots)
{
    GiveHandOptions("UPDATEPUNCH;up_face:7;up_arm1:90;UP_SPINARM2;op_particle1:12;fire_rate:0.05");
    m_record.m_animState = kAnimPunch;
    m_record.m_punchEffectId = 111;
    m_record.m_targetPos = {208, 176};
    m_record.UpdatePunch(false);
    EXPECT_EQ(m_record.m_faceFrame, 7);
    // One frame from 0 at 450 a second is 7.03 degrees towards the 90 of up_arm1, and the spinning
    // front arm makes 23.44 at 1500 a second.
    EXPECT_NEAR(m_record.m_backArmAngle, 450 * kPatternFrame, 0.001f);
    EXPECT_NEAR(m_record.m_frontArmAngle, 1500 * kPatternFrame, 0.001f);
    EXPECT_EQ(FramesUntilTheEnd(100), 16) << "the punch ends after 0.25 s";
    // Shots at 0, 1/16, 2/16 and 3/16 s: one every 0.05 s at most once a frame, only in the first 0.2 s.
    EXPECT_EQ(m_record.m_patternShotCount, 4);
    // 0.05 s is 3.2 frames, so the next shot falls on the fourth frame, 1/16 s after the last. A
    // fifth shot would come at 4/16 s, past the first 0.2 s.
    EXPECT_EQ(LegacyCount(12), 4);

    // Starts a second punch on the same record by hand: the state and both clocks go back to their
    // start, while the shot count keeps its 4 for the check below.
    m_record.m_animState = kAnimPunch;
    m_record.m_animAuxTime = 0;
    m_record.m_animTime = 0;
    m_record.m_disguiseActive = 1;
    EXPECT_EQ(FramesUntilTheEnd(100), 17);
    EXPECT_EQ(m_record.m_patternShotCount, 4) << "no shot while disguised";
}

TEST_F(AvatarPunchPatternTest, OptionsWithoutTheirFrameStepStillEndThePunch)
{
    // Only the start word is given, not UPDATEPUNCH, so the frames of the punch have neither pose
    // nor shots of their own and only the end is left to test.
    GiveHandOptions("ONPUNCHSTART;op_particle1:12");
    m_record.m_animState = kAnimPunch;
    m_record.m_punchEffectId = 111;
    m_record.m_faceFrame = 2;
    m_record.m_frontArmAngle = 40;
    m_record.UpdatePunch(false);
    EXPECT_EQ(m_record.m_faceFrame, 2) << "no pose";
    EXPECT_EQ(m_record.m_frontArmAngle, 40.0f);
    const int frames = FramesUntilTheEnd(200);
    // One frame has already run, so this asks for at least 18 in all, longer than an ordinary
    // quarter-second punch, and the bound below allows at most 66, just over a second.
    EXPECT_GT(frames, 16);
    EXPECT_LE(frames, 65) << "ended within a second instead of never";

    // An empty hand takes the plain punch.
    m_record.m_clothes[kSlotHand] = 0;
    // The punch above has ended, so state, clock and step are set back before the plain punch.
    // Without the step the arm might not start by growing.
    m_record.m_animState = kAnimPunch;
    m_record.m_animAuxTime = 0;
    m_record.m_animStep = 0;
    m_record.UpdatePunch(false);
    // Face 4 and a growing arm scale are the marks of the plain punch; the face was left at 2
    // above, so the change shows.
    EXPECT_EQ(m_record.m_faceFrame, 4);
    EXPECT_GT(m_record.m_armScale.y, 0.01f);
}

}  // namespace
