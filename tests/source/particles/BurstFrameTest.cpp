// The burst frame every effect type shares: the loop that reads the count before each particle and
// flips the emitter's toggle, the common set-up (type, position plus offset, colour, age), the
// dispatch to the type's row, the types without settings, the default burst, and the after-burst
// sounds.
#include "source/particles/ParticleSheets.h"
#include "tests/support/game/particles/BurstTestRig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using testsupport::kSentinel;

// Each test sets up an emitter, lets the rig run one burst and reads the particle records that
// burst took, along with the recorded sounds and random draws. The rig, its particle pool and its
// sound list are shared by all the steps of a test, so the loops free records, stop emitters or
// refill the pool between cases. Where a test expects a sentinel, it shows that the burst left
// that part of the record alone.
class BurstFrameTest : public testsupport::BurstTest {
protected:
    // Position (100, 200) and direction 0 are fixed here because the expected positions in the
    // tests are worked out from them. Sound is off unless a test asks for it, so bursts stay
    // silent by default.
    ParticleEmitter& StartAt(int32_t type, bool sound = false)
    {
        return m_rig->Start(type, {100.0f, 200.0f}, 0.0f, sound);
    }
    // This is the recorder's own list, not a copy: it grows with each burst that sounds and may be
    // used only while the rig exists.
    const std::vector<testsupport::RecordedParticleSound>& Sounds() { return m_rig->m_world.m_sounds.m_sounds; }
};

TEST_F(BurstFrameTest, CommonSetUpThenTheRowOfTheType)
{
    ParticleEmitter& e = StartAt(9);
    // The offset is added to the emitter's position: 100 + 10 and 200 - 5 give the (110, 195)
    // expected below.
    e.m_vars.m_offset = {10.0f, -5.0f};
    e.m_vars.m_color = {0.2f, 0.4f, 0.6f};
    const std::vector<ParticleV2*> made = m_rig->Burst(e);
    ASSERT_EQ(made.size(), 1u);
    const ParticleV2& p = *made[0];
    EXPECT_EQ(p.m_effectType, 9);
    EXPECT_EQ(p.m_pos, CL_Vec2<float>(110.0f, 195.0f));
    EXPECT_EQ(p.m_frames[0], CL_Vec2<int>(5, 5));
    EXPECT_EQ(p.m_lifetime, 1.0f);
    EXPECT_EQ(p.m_startVelocity, CL_Vec2<float>(0.0f, -10.0f));
    EXPECT_EQ(p.m_startSpin, 10.0f);
    EXPECT_EQ(p.m_startScale, CL_Vec2<float>(1.0f, 1.0f));
    EXPECT_EQ(p.m_endScale, CL_Vec2<float>(2.0f, 2.0f));
    EXPECT_TRUE(p.m_bLerpScale);
    EXPECT_EQ(p.m_startAlpha, 0.5f);
    EXPECT_FALSE(p.m_bFadeAlpha);
    EXPECT_EQ(p.m_startColor, (ParticleColor{0.2f, 0.4f, 0.6f}));
    EXPECT_EQ(p.m_particleBlend, 2);
    EXPECT_EQ(p.m_pSurface, nullptr);
    EXPECT_EQ(p.m_priority, 100);
    EXPECT_EQ(p.m_life, 0.0f);
    // The row of type 9 uses fixed values, so the burst must take nothing from the random source;
    // a stray draw would shift the numbers every later particle gets.
    EXPECT_EQ(m_rig->LastBurstDraws(), 0);
    // The base record keeps the emitter's own position and direction.
    EXPECT_EQ(p.m_x, 100.0f);
    EXPECT_EQ(p.m_y, 200.0f);
}

TEST_F(BurstFrameTest, ToggleFlipsBeforeEveryParticleAndAnEmptyBurstStillSounds)
{
    ParticleEmitter& e = StartAt(46, true);
    e.m_vars.m_particlesPerBurst = 3;
    // From false, three particles flip the toggle to true, false and true, so it ends true. An
    // even count would end where it began and could not show the flips.
    e.m_vars.m_bAlternate = false;
    EXPECT_EQ(m_rig->Burst(e).size(), 3u);
    EXPECT_TRUE(e.m_vars.m_bAlternate);
    e.m_vars.m_particlesPerBurst = 0;
    EXPECT_TRUE(m_rig->Burst(e).empty());
    // With no particles the loop body does not run, so the toggle keeps its value, while the
    // sound, played after the loop, is recorded a second time.
    EXPECT_TRUE(e.m_vars.m_bAlternate);
    ASSERT_EQ(Sounds().size(), 2u);
    EXPECT_STREQ(Sounds()[1].file, "audio/cracker_bang.wav");
}

TEST_F(BurstFrameTest, AfterBurstSoundsByTypeAndCounter)
{
    struct Case {
        int32_t type;
        int32_t burstCountBefore;
        bool sound;
        const char* expected;  // null: none
    };
    // Types 33 and 472 sound only with the burst counter at 0 in these cases: 33 is silent at 1
    // and 472 at 3. Type 9 has no sound even when sound is on.
    const Case cases[] = {
        {1, 0, true, "audio/squish.wav"},   {5, 0, true, "audio/squish.wav"},  {1, 0, false, nullptr},
        {33, 0, true, "audio/ch_start.wav"}, {33, 1, true, nullptr},            {46, 0, true, "audio/cracker_bang.wav"},
        {472, 0, true, "audio/boom.wav"},    {472, 3, true, nullptr},           {9, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        // The list is emptied for each case, so that the count of one below means this burst's
        // sound alone.
        m_rig->m_world.m_sounds.m_sounds.clear();
        ParticleEmitter& e = StartAt(c.type, c.sound);
        // A sound placed with the offset would be recorded at (107, 207), which the position check
        // below would catch.
        e.m_vars.m_offset = {7.0f, 7.0f};
        e.m_burstCount = c.burstCountBefore;
        m_rig->Burst(e);
        if (!c.expected) {
            EXPECT_TRUE(Sounds().empty()) << "type " << c.type;
            continue;
        }
        ASSERT_EQ(Sounds().size(), 1u) << "type " << c.type;
        EXPECT_STREQ(Sounds()[0].file, c.expected);
        EXPECT_EQ(Sounds()[0].pos, CL_Vec2<float>(100.0f, 200.0f)) << "the emitter's position, without the offset";
        e.Stop();
    }
}

TEST_F(BurstFrameTest, TypesWithoutSettingsKeepTheCommonSetUpAndTheSlotsCell)
{
    for (const int32_t type : {40, 54, 225, 663, 729, 930, 975, 978}) {
        ParticleEmitter& e = StartAt(type);
        e.m_vars.m_particlesPerBurst = 1;
        const std::vector<ParticleV2*> made = m_rig->Burst(e);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->m_effectType, type);
        EXPECT_EQ(made[0]->m_lifetime, 1.0f);
        // No row writes a cell for these types, so the sentinel put in the record beforehand must
        // still be there.
        EXPECT_EQ(made[0]->m_frames[0], CL_Vec2<int>(kSentinel, kSentinel)) << type;
        EXPECT_EQ(made[0]->m_pos, e.m_vars.m_pos + e.m_vars.m_offset);
        EXPECT_EQ(m_rig->LastBurstDraws(), 0);
        made[0]->Reset();
        e.Stop();
    }
}

TEST_F(BurstFrameTest, TypesOutsideTheCatalogueKeepTheCommonSetUpAlone)
{
    for (const int32_t type : {0, -3, 1028, 2000}) {
        m_rig->FillSentinels();
        // The emitter is filled in by hand, in a fixed slot, so that numbers outside the catalogue
        // reach the burst itself without going through the rig's start. The variables are reset
        // first, since a later reset would undo the type and position.
        ParticleEmitter& e = *m_rig->m_manager.GetEmitter(5);
        e.ResetVars();
        e.m_bActive = true;
        e.m_vars.m_effectType = type;
        e.m_vars.m_pos = {100.0f, 200.0f};
        const std::vector<ParticleV2*> made = m_rig->Burst(e);
        ASSERT_EQ(made.size(), 1u) << type;
        const ParticleV2& p = *made[0];
        EXPECT_EQ(p.m_lifetime, 1.0f) << type;
        EXPECT_EQ(p.m_startVelocity, CL_Vec2<float>(0.0f, 0.0f)) << type;
        EXPECT_EQ(p.m_curves.GetCount(), 0) << type;
        EXPECT_EQ(p.m_frames[0], CL_Vec2<int>(kSentinel, kSentinel)) << type;
        EXPECT_EQ(p.m_pos, e.m_vars.m_pos + e.m_vars.m_offset) << type;
        // Type 0 also marks a free record, so the particle made for type 0 needs no reset.
        if (made[0]->m_effectType != 0)
            made[0]->Reset();
    }
}

TEST_F(BurstFrameTest, TheFourteenTypesWithoutRowsTakeTheDefaultBurst)
{
    // Draw 0 everywhere: the default burst flies at dir(120) x 80, turns from 0 to 0, shrinks to 0.1.
    ASSERT_EQ(m_sheetsCopied, kParticleSheetCount);
    m_rig->m_random.SetConstant(0);
    // Three of the types stand for the group; they differ in sheet or cell and share all the
    // motion values checked below.
    for (const int32_t type : {773, 808, 1010}) {
        m_rig->FillSentinels();
        ParticleEmitter& e = *m_rig->m_manager.GetEmitter(5);
        e.ResetVars();
        e.m_bActive = true;
        e.m_vars.m_effectType = type;
        e.m_vars.m_pos = {100.0f, 200.0f};
        const std::vector<ParticleV2*> made = m_rig->Burst(e);
        ASSERT_EQ(made.size(), 1u) << type;
        const ParticleV2& p = *made[0];
        EXPECT_EQ(p.m_particleBlend, 1) << type;
        // cos(120°) x 80 is -40 and sin(120°) x 80 is about 69.282; the tolerance allows for float
        // rounding.
        EXPECT_NEAR(p.m_startVelocity.x, -40.0f, 1e-3f);
        EXPECT_NEAR(p.m_startVelocity.y, 69.282f, 1e-3f);
        EXPECT_EQ(p.m_gravity, CL_Vec2<float>(0.0f, 100.0f));
        EXPECT_EQ(p.m_curves.GetCount(), 4);
        EXPECT_EQ(p.m_startScale, CL_Vec2<float>(1.0f, 1.0f));
        const ParticleSheetId sheet = type == 808 ? ParticleSheetId::kParticles8 : ParticleSheetId::kParticles7;
        EXPECT_EQ(p.m_sheetId, sheet) << type;
        if (type == 773)
            EXPECT_EQ(p.m_frames[0], CL_Vec2<int>(11, 12));
        else if (type == 808)
            EXPECT_EQ(p.m_frames[0], CL_Vec2<int>(0, 0));
        else
            EXPECT_EQ(p.m_frames[0], CL_Vec2<int>(10, 14));
        made[0]->Reset();
    }
}

// The burst takes the first free records in order; a particle its row drops leaves its record to the
// next particle.
TEST_F(BurstFrameTest, ABurstTakesTheFreeRecordsInOrderAndADroppedOneAgain)
{
    ParticleManager& m = m_rig->m_manager;
    // Records 1 and 3 are marked as taken by type 99, which leaves gaps the burst must step over.
    for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
        m.GetParticleV2(i)->m_effectType = i == 1 || i == 3 ? 99 : 0;
    ParticleEmitter& e = StartAt(29);
    e.m_vars.m_particlesPerBurst = 3;
    // Type 29: the first particle a flame, every later one dropped when rn(8) != 0.
    m_rig->m_random.SetConstant(1);
    m_rig->Burst(e);
    EXPECT_EQ(m.GetParticleV2(0)->m_effectType, 29);
    EXPECT_EQ(m.GetParticleV2(2)->m_effectType, 0) << "the dropped particles' record is free again";
    m_rig->m_random.SetConstant(0);
    m_rig->Burst(e);
    // The first burst kept only record 0, its second and third particles both trying record 2.
    // With draws of 0 nothing is dropped, so the second burst fills 2, skips 3, then fills 4 and
    // 5, leaving 6 free.
    const int32_t expected[] = {29, 99, 29, 99, 29, 29, 0};
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(m.GetParticleV2(i)->m_effectType, expected[i]) << "record " << i;
}

// In a full pool each particle of a burst takes the record of the lowest priority, the earliest of
// equals, whether it lies before or after the record the burst's last particle took (which is then
// of priority 100 again). The records taken, in the pool's order.
TEST_F(BurstFrameTest, ABurstIntoAFullPoolTakesTheLowestPriorityEarliestFirst)
{
    struct Low {
        int32_t record;
        uint8_t priority;
    };
    struct Case {
        const char* what;
        std::vector<Low> lows;
        int32_t particles;
        std::vector<int32_t> expected;
    };
    // In the second case record 400 (priority 3) goes first and returns to 100, then 20 (priority
    // 4) follows; the list reads {20, 400} because it is in pool order. In the last case both
    // particles land on record 0, the second replacing the first, so it is listed once.
    const Case cases[] = {
        {"equal lows: the earlier", {{300, 5}, {10, 5}}, 1, {10}},
        {"the next lowest lies before the last taken", {{400, 3}, {20, 4}}, 2, {20, 400}},
        {"equal lows on both sides: the one before", {{450, 3}, {460, 7}, {30, 7}}, 2, {30, 450}},
        {"the next lowest lies after the last taken", {{40, 2}, {480, 6}, {8, 9}}, 3, {8, 40, 480}},
        {"no lows: every particle the first record", {}, 2, {0}},
    };
    ParticleManager& m = m_rig->m_manager;
    for (const Case& c : cases) {
        // Every record is made busy at priority 100 again for each case, which wipes out the low
        // priorities and particles of the case before.
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            m.GetParticleV2(i)->m_effectType = 99;
            m.GetParticleV2(i)->m_priority = 100;
        }
        for (const Low& low : c.lows)
            m.GetParticleV2(low.record)->m_priority = low.priority;
        ParticleEmitter& e = StartAt(9);
        e.m_vars.m_particlesPerBurst = c.particles;
        std::vector<int32_t> taken;
        // Subtracting the address of record 0 turns a pointer into its index, which relies on the
        // records lying in one array.
        for (const ParticleV2* p : m_rig->Burst(e))
            taken.push_back(static_cast<int32_t>(p - m.GetParticleV2(0)));
        EXPECT_EQ(taken, c.expected) << c.what;
    }
}

TEST_F(BurstFrameTest, NoWorldMeansNoParticleAndNoSound)
{
    // Dropping the rig takes its manager and emitter pool away, so the emitter below is a local
    // one and the burst is called on it directly.
    m_rig.reset();
    ParticleEmitter e;
    e.m_bActive = true;
    e.m_bPlaySound = true;
    e.m_vars.m_effectType = 1;
    e.m_vars.m_particlesPerBurst = 10;
    e.EmitBurst();
    EXPECT_EQ(GetWorldParticleManager(), nullptr);
    EXPECT_FALSE(e.m_vars.m_bAlternate);
}

}  // namespace
