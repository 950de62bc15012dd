// The legacy set-up rows: which ids have one, the values the rows derive from their arguments and
// the rules several rows share (spray, music notes, seed colours, bolts, local-player binding).
#include "source/particles/Particle.h"
#include "tests/support/game/particles/ParticleTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace {

// Runs set-up ids through a small game world and checks the fields, notes and colours they leave
// behind. Most cases set up a loose record through Made, which needs no pool slot; the binding
// case spawns through the manager, because its particle must also be updated by running frames.
// What a row looks up, such as avatars, item colours and the local player, is put into
// m_world.m_game before the set-up runs. GoogleTest builds a new fixture for each test, so nothing
// carries over between them.
class LegacySetupTableTest : public ::testing::Test {
protected:
    // A record set up directly, with a life that only a row can replace.
    Particle Made(int32_t id, float x, float y, float angle, float scale, float value, int32_t param = 0)
    {
        Particle p;
        // NaN marks a life that no row wrote. It equals nothing, itself included, so callers must
        // test it with std::isnan.
        p.m_life = std::nanf("");
        p.Setup(m_manager, id, x, y, angle, scale, value, param);
        return p;
    }

    testsupport::ParticleTestWorld m_world;
    // Bound to a member of m_world, so it must stay declared after it.
    ParticleManager& m_manager = m_world.m_manager;
};

TEST_F(LegacySetupTableTest, EveryIdWithARowGivesALifeAndTheOthersKeepTheirs)
{
    const int32_t withoutRow[] = {23,  29,  34,  36,  44,  46,  48,  66,  67,  90,  97,  119, 125, 136, 141,
                                  149, 150, 151, 157, 162, 168, 204, 214, 215, 221, 232, 261, 270, 281, 285,
                                  289, 291, 292, 294, 296, 300, 305, 308, 326, 341, 343, 358, 359, 372};
    // Guards the list against a careless edit: 394 ids less these 44 leaves the 350 rows counted
    // below.
    ASSERT_EQ(std::size(withoutRow), 44u);
    int32_t rows = 0;
    // Runs one id past each end, so 0 and 395 must leave the life unset too.
    for (int32_t id = 0; id <= 395; ++id) {
        const Particle p = Made(id, 100.0f, 100.0f, 10.0f, 2.0f, 1.0f);
        const bool hasRow = id >= 1 && id <= 394 && std::ranges::find(withoutRow, id) == std::end(withoutRow);
        EXPECT_EQ(std::isnan(p.m_life), !hasRow) << "id " << id;
        rows += hasRow ? 1 : 0;
    }
    EXPECT_EQ(rows, 350);
}

TEST_F(LegacySetupTableTest, RowsReadTheirArguments)
{
    const struct {
        int32_t id;
        float scale;
        float value;
        float life;     // NaN: not checked
        int32_t frame;  // -1: not checked
        bool moves;
    } cases[] = {
        {72, 3.7f, 0.0f, std::nanf(""), 3, false},  // the frame from the scale although the scale is 0
        {86, -2.5f, 0.0f, std::nanf(""), -2, false},
        {282, 1.0f, 1.0f, 1.75f, 0, true},
        {282, 2.0f, 0.0f, 1.75f, 0, true},
        {282, 3.0f, 1.0f, 2.5f, 0, true},
        {18, 2.0f, 0.0f, 2.0f, 2, false},  // a whole scale keeps it still
        {18, 0.5f, 0.0f, 2.0f, 0, true},
        {382, 1.0f, 0.0f, 2.0f, 1, false},
        {117, 0.0f, 1.0f, 2.0f, -1, true},
        {205, 0.4f, 3.0f, 0.4f, -3, true},
        {20, 0.25f, 0.0f, 1.0f, 250, true},
        {43, -1.0f, 0.0f, 0.4f, 0, false},  // spray with scale -1 stays put
        {360, -1.0f, 5.0f, 0.4f * 1.33333f, 1, true},  // id 360 tests 0.75 x scale instead
        {360, 2.0f, -3.0f, 0.4f * 1.33333f, -1, true},
    };
    for (const auto& c : cases) {
        // At 30 degrees neither the sine nor the cosine is zero, so a speed along the angle shows
        // in both components.
        const Particle p = Made(c.id, 0.0f, 0.0f, 30.0f, c.scale, c.value);
        if (!std::isnan(c.life)) {
            EXPECT_FLOAT_EQ(p.m_life, c.life) << "id " << c.id << " scale " << c.scale;
        }
        // Since -1 means unchecked, this table cannot expect a frame of exactly -1.
        if (c.frame != -1) {
            EXPECT_EQ(p.m_frame, c.frame) << "id " << c.id << " scale " << c.scale;
        }
        EXPECT_EQ(p.m_vx != 0.0f || p.m_vy != 0.0f, c.moves) << "id " << c.id << " scale " << c.scale;
    }
    // With value 0 the life falls in a range, while value 1 gave exactly 2 in the table above.
    const Particle lasting = Made(117, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_GE(lasting.m_life, 20.0f);
    EXPECT_LE(lasting.m_life, 30.0f);
    EXPECT_EQ(lasting.m_priority, 0);

    const Particle dye = Made(70, 0.0f, 0.0f, 0.0f, 0.0f, 1.5f);
    EXPECT_EQ(dye.m_life, 1.5f);
    EXPECT_EQ(dye.m_alpha, 1.5f);
    // 0x96 is 150, which is 1.5 times 100. The cast keeps the mask on unsigned bits even if the
    // packed frame is negative.
    EXPECT_EQ(static_cast<uint32_t>(dye.m_frame) & 0xFF, 0x96u);
}

TEST_F(LegacySetupTableTest, NoteIdsPlayTheNoteOfTheirRow)
{
    // The row is y / 32 and a positive scale lowers the note. For the drum with row 2 and scale 5,
    // 2 - 5 = -3 wraps to 4, where a plain C++ remainder would stay at -3.
    const struct {
        int32_t id;
        float y;
        float scale;
        const char* file;
    } cases[] = {
        {74, 0.0f, 0.0f, "audio/notes/piano_24.wav"},            // row 0: the top of the scale
        {75, 13.0f * 32.0f, 0.0f, "audio/notes/bass_1.wav"},     // row 13: the bottom
        {224, 13.0f * 32.0f, 3.0f, "audio/notes/sax_0.wav"},     // flattened below 0: clamped
        {263, 0.0f, -4.0f, "audio/notes/lyre_25.wav"},           // sharpened above 25: clamped
        {388, 14.0f * 32.0f, 0.0f, "audio/notes/electric_guitar_24.wav"},  // row 14 is row 0 again
        {76, 5.0f * 32.0f, -3.0f, "audio/notes/drum_1.wav"},     // drum degree (5 + 3) mod 7
        {76, 2.0f * 32.0f, 5.0f, "audio/notes/drum_4.wav"},      // negative sums wrap upward
    };
    for (const auto& c : cases) {
        // Each set-up adds a note, so the list is emptied to make entry 0 belong to this case.
        m_world.m_game.m_notes.clear();
        const Particle p = Made(c.id, 0.0f, c.y, 0.0f, c.scale, 0.0f);
        ASSERT_EQ(m_world.m_game.m_notes.size(), 1u) << "id " << c.id;
        EXPECT_STREQ(m_world.m_game.m_notes[0].file, c.file) << "id " << c.id;
        // The scale argument is used up as the pitch shift; the drawn scale is 2 whatever was
        // passed.
        EXPECT_EQ(p.m_scale, 2.0f);
    }
}

TEST_F(LegacySetupTableTest, SeedColourComesFromTheOddItemOfThePair)
{
    // Colours are stored under the odd id of a pair, so item 6, passed as the scale, finds entry
    // 7.
    m_world.m_game.m_itemColors[7] = {0x11111111u, 0x22222222u};
    int32_t first = 0;
    int32_t second = 0;
    for (int32_t i = 0; i < 200; ++i) {
        const Particle p = Made(96, 0.0f, 0.0f, 0.0f, 6.0f, 0.0f, 5);  // item 6 belongs to pair 7
        first += p.m_param == 0x11111111 ? 1 : 0;
        second += p.m_param == 0x22222222 ? 1 : 0;
    }
    // The param passed in, 5, is neither colour, so a single failed lookup would make this sum
    // fall short of 200.
    EXPECT_EQ(first + second, 200);
    // Needs at least 134 of the 200 draws, as 134 > 2 * 66; three in four would give about 150,
    // which leaves room for chance.
    EXPECT_GT(first, second * 2);  // three in four
    EXPECT_EQ(Made(269, 0.0f, 0.0f, 0.0f, 40.0f, 0.0f, 5).m_param, 5);  // unknown item: param kept
}

TEST_F(LegacySetupTableTest, BoltReachesItsStartPointAsItsLifeEnds)
{
    for (const auto& [id, limit] : {std::pair{193, 96.0f}, std::pair{239, 144.0f}}) {
        const Particle p = Made(id, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f);
        // The set-up moves the record above the point it was given (y grows downwards), by 32 up
        // to the limit of its id.
        EXPECT_GE(300.0f - p.m_y, 32.0f);
        EXPECT_LE(300.0f - p.m_y, limit);
        // Position plus velocity times life must lead back to the given point; the tolerance
        // covers float rounding.
        EXPECT_NEAR(p.m_x + p.m_vx * p.m_life, 200.0f, 0.01f) << "id " << id;
        EXPECT_NEAR(p.m_y + p.m_vy * p.m_life, 300.0f, 0.01f) << "id " << id;
    }
}

TEST_F(LegacySetupTableTest, LocalPlayerBindingFollowsTheAvatarOrStaysUnbound)
{
    // No local player has been set yet, so the row finds nobody to bind to.
    EXPECT_FALSE(Made(379, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f).m_bHasOwner);

    ParticleAvatarView player;
    player.netId = 3;
    player.renderPos = {50.0f, 60.0f};
    m_world.m_game.m_avatars[3] = player;
    m_world.m_game.m_localPlayer = 3;
    const int32_t index = m_manager.SpawnEffect(381, 10.0f, 20.0f, 0.0f, 1.0f, 0.0f, 0);
    Particle& p = *m_manager.GetParticle(index);
    EXPECT_TRUE(p.m_bHasOwner);
    // The map holds its own copy of the avatar, so the move is made there and not on player. It
    // shifts by (7, -2), which takes the particle from (10, 20) to (17, 18).
    m_world.m_game.m_avatars[3].renderPos = {57.0f, 58.0f};
    m_world.RunFrame();
    EXPECT_FLOAT_EQ(p.m_x, 17.0f);
    EXPECT_FLOAT_EQ(p.m_y, 18.0f);
    // The avatar leaves: the particle stays where it was and lives on.
    m_world.m_game.m_avatars.clear();
    m_world.RunFrame();
    EXPECT_FLOAT_EQ(p.m_x, 17.0f);
    // Type 0 marks a free record, so keeping 381 shows the particle is still live.
    EXPECT_EQ(p.m_type, 381);
}

TEST_F(LegacySetupTableTest, AvatarRowsSkipOnlyTheirAvatarPart)
{
    ParticleAvatarView avatar;
    avatar.netId = 8;
    avatar.pos = {100.0f, 200.0f};
    // No avatar 8 exists yet: the position stays as passed, but the alpha is still taken from the
    // value.
    const Particle alone = Made(234, 1.0f, 2.0f, 0.0f, 0.0f, 0.5f, 8);
    EXPECT_EQ(alone.m_x, 1.0f);
    EXPECT_EQ(alone.m_alpha, 0.5f);
    m_world.m_game.m_avatars[8] = avatar;
    const Particle found = Made(234, 1.0f, 2.0f, 0.0f, 0.0f, 0.5f, 8);
    // The position now comes from the avatar and replaces the arguments: 100 + 6 and 200 + 34. The
    // 234 below is that sum, not the id.
    EXPECT_EQ(found.m_x, 106.0f);
    EXPECT_EQ(found.m_y, 234.0f);
}

}  // namespace
