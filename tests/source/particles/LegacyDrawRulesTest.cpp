// Legacy drawing as draw records: cells, colours and flips chosen from the particle's fields, the
// blend-mode discipline of the sheets, missing numbered sheets, and the avatar-bound ids that start
// emitters and draw avatar copies.
#include "engine/renderer/SurfaceAnim.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleAvatarDrawer.h"
#include "source/particles/ParticleEmitter.h"
#include "tests/support/game/particles/ParticleTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Tests set the particle fields that drawing reads, call Render directly without running a frame,
// and check what recorders kept. Sprites end up in the test world's m_drawer.m_frames, avatar
// copies in the recorder below once the manager points at it. Render takes m_shared as its sheet
// and finds numbered sheets by name in m_world.m_game.m_sheets, where a null entry is a missing
// sheet. Sheets keep their blending mode from one draw to the next, so the order of draws within a
// test matters.
struct RecordedAvatarDraw {
    int32_t netId;
    CL_Vec2<float> pos;
    CL_Vec2<float> offset;
    uint32_t color;
    int32_t renderMode;
    bool keepHandPositions;

    // Lets EXPECT_EQ compare whole lists of draws; the float points are compared exactly, without
    // tolerance.
    bool operator==(const RecordedAvatarDraw&) const = default;
};

class RecordingAvatarDrawer final : public IParticleAvatarDrawer {
public:
    // Reports success without recording, so m_draws counts RenderAvatarAt calls and nothing else.
    bool DrawAvatarCopy(int32_t, CL_Vec2<float>, CL_Vec2<float>, float, uint32_t) override { return true; }
    // The unnamed fifth argument is dropped, so no expectation here covers it.
    bool RenderAvatarAt(int32_t netId, CL_Vec2<float> pos, CL_Vec2<float> offset, uint32_t overrideColor,
                        CL_Vec2<float>, int32_t renderMode, bool keepHandPositions) override
    {
        m_draws.push_back({netId, pos, offset, overrideColor, renderMode, keepHandPositions});
        return true;
    }
    bool DrawPetAt(int32_t, CL_Vec2<float>, float) override { return true; }
    bool DrawHandLine(int32_t, CL_Vec2<float>) override { return true; }

    std::vector<RecordedAvatarDraw> m_draws;
};

class LegacyDrawRulesTest : public ::testing::Test {
protected:
    LegacyDrawRulesTest()
    {
        // Mode 2 is neither of the modes the draws are expected to use (0 and 1), so a mode that
        // was put back can be told from one left behind.
        m_shared.SetBlendingMode(2);
        m_fifth.SetBlendingMode(2);
        m_world.m_game.m_sheets["game/particles5.hxtex"] = &m_fifth;
        m_world.m_game.m_sheets["game/particles4.hxtex"] = nullptr;
        // Filled in partway through MissingTeamIconsAreLoggedOnce; the other tests start with it
        // missing, unless they set it themselves.
        m_world.m_game.m_sheets["interface/flags/game_icons.hxtex"] = nullptr;
    }

    // A particle of `type` set up at (10, 20), its fields then changed by `adjust`, drawn once.
    const std::vector<testsupport::RecordedFrame>& Draw(int32_t type, const std::function<void(Particle&)>& adjust)
    {
        // The spawn result is used as an index at once, so this helper suits only ids that leave a
        // particle of their own; a composite such as 125 returns -1.
        Particle& p = *m_manager.GetParticle(m_manager.SpawnEffect(type, 10.0f, 20.0f, 0.0f, 1.0f, 0.0f, 0));
        adjust(p);
        // Cleared on each call, so the result holds the frames of this draw alone. The returned
        // reference is to the recorder's own list: the next Draw overwrites it, so a caller must
        // finish with one result before asking for another.
        m_world.m_drawer.m_frames.clear();
        p.Render(m_manager, &m_shared);
        return m_world.m_drawer.m_frames;
    }

    testsupport::ParticleTestWorld m_world;
    // Must stay below m_world: members are initialised in order of declaration, and this one binds
    // to a part of it.
    ParticleManager& m_manager = m_world.m_manager;
    SurfaceAnim m_shared;
    SurfaceAnim m_fifth;
};

TEST_F(LegacyDrawRulesTest, CellsAndColoursFollowTheFields)
{
    // Several rows sit on either side of a boundary: type 3 takes cell 12 at alpha 0.26 but 11 at
    // 0.25, and type 384 goes from cell 10 to 9 between variants 0.5 and 0.6. The low byte of a
    // colour is its alpha, so 0xFFFFFF00 + 127 is white at half strength, which type 13 has at
    // both life 0.05 and 1.95, with full strength at 1.0.
    const struct {
        int32_t type;
        std::function<void(Particle&)> adjust;
        int32_t cellX;
        int32_t cellY;
        uint32_t color;
        bool flipX;
    } cases[] = {
        {3, [](Particle& p) { p.m_alpha = 0.26f; p.m_scale = 1.0f; }, 12, 0, 0xFFFFFFFF, false},
        {3, [](Particle& p) { p.m_alpha = 0.25f; p.m_scale = 0.0f; }, 11, 0, 0xFFFFFF00, false},
        {19, [](Particle& p) { p.m_alpha = 2.0f; p.m_scale = 1.0f; }, 5, 3, 0xFFFFFFFF, true},
        {13, [](Particle& p) { p.m_life = 0.05f; }, 15, 0, 0xFFFFFF00 + 127, false},
        {13, [](Particle& p) { p.m_life = 1.95f; }, 15, 0, 0xFFFFFF00 + 127, false},
        {13, [](Particle& p) { p.m_life = 1.0f; }, 15, 0, 0xFFFFFFFF, false},
        {370, [](Particle& p) { p.m_variant = 2.9f; p.m_life = 2.0f; p.m_frame = 1; }, 11, 1, 0xFFFF00FF, false},
        {370, [](Particle& p) { p.m_variant = 1.0f; p.m_life = 0.0f; p.m_frame = 0; }, 10, 1, 0xFF00FF00, false},
        {280, [](Particle& p) { p.m_life = 1.0f; }, 15, 11, 0x36488AFF, false},
        {293, [](Particle& p) { p.m_life = 0.0f; }, 15, 11, 0x32E8E880, false},
        {295, [](Particle& p) { p.m_life = 1.0f; }, 15, 11, 0x23B1EDFF, false},
        {384, [](Particle& p) { p.m_variant = 0.5f; p.m_alpha = 1.0f; }, 10, 4, 0xFFFFFFFF, false},
        {384, [](Particle& p) { p.m_variant = 0.6f; p.m_alpha = 1.0f; }, 9, 4, 0xFFFFFFFF, false},
        {378, [](Particle& p) { p.m_life = 0.8f; }, 0, 2, 0xFFFFFFFF, false},
        {378, [](Particle& p) { p.m_life = 0.0f; }, 7, 2, 0xFFFFFFFF, false},
        {83, [](Particle& p) { p.m_frame = 2; p.m_alpha = 1.0f; }, 13, 4, 0xFFFFFFFF, true},
        {51, [](Particle& p) { p.m_scale = 0.5f; p.m_frame = 0; }, 5, 3, 0xFFFFFFFF, false},
        {51, [](Particle& p) { p.m_scale = 0.9f; p.m_frame = 0; }, 4, 3, 0xFFFFFFFF, false},
        {91, [](Particle& p) { p.m_frame = 6; p.m_life = 2.0f; }, 3, 5, 0xFFFFFFFF, true},
    };
    for (const auto& c : cases) {
        const auto& frames = Draw(c.type, c.adjust);
        // An ASSERT, because the checks below index frames[0] and an empty list has no such
        // element.
        ASSERT_EQ(frames.size(), 1u) << "type " << c.type;
        EXPECT_EQ(frames[0].frame.cellX, c.cellX) << "type " << c.type;
        EXPECT_EQ(frames[0].frame.cellY, c.cellY) << "type " << c.type;
        EXPECT_EQ(frames[0].frame.color, c.color) << "type " << c.type;
        EXPECT_EQ(frames[0].frame.flipX, c.flipX) << "type " << c.type;
    }
    // Id 83 riding to the right sits 10 pixels out and 4 up.
    const auto& riding = Draw(83, [](Particle& p) { p.m_frame = 2; });
    EXPECT_EQ(riding[0].frame.worldPos, CL_Vec2<float>(20.0f, 16.0f));
}

TEST_F(LegacyDrawRulesTest, BlendModesAreSetForTheDrawAndPutBack)
{
    const auto& additive = Draw(2, [](Particle&) {});
    ASSERT_EQ(additive.size(), 1u);
    // The recorder notes the mode at the moment of drawing; by now the sheet itself is back at 2,
    // so asking the sheet would not show it.
    EXPECT_EQ(additive[0].blendMode, 1);
    EXPECT_EQ(m_shared.GetBlendingMode(), 2);

    // Id 374 leaves the fifth sheet in normal blending; id 385, with no mode of its own, draws in it.
    EXPECT_EQ(Draw(374, [](Particle&) {})[0].blendMode, 0);
    // The order of these draws matters. Id 374 changes the sheet from the fixture's 2 to 0 and
    // leaves it so, 385 inherits that 0, and 379 switches to 1 for its own draw and puts 0 back.
    EXPECT_EQ(m_fifth.GetBlendingMode(), 0);
    EXPECT_EQ(Draw(385, [](Particle&) {})[0].blendMode, 0);
    EXPECT_EQ(Draw(379, [](Particle&) {})[0].blendMode, 1);
    EXPECT_EQ(m_fifth.GetBlendingMode(), 0);

    // Nothing drawn, nothing changed: free, unknown and no-draw ids.
    for (const int32_t type : {0, -3, 395, 204}) {
        // Built by hand because a spawn would not give these states plainly: 0 is the type of a
        // free slot, and spawning 204 adds a ring of other particles.
        Particle p;
        p.m_type = type;
        m_world.m_drawer.m_frames.clear();
        p.Render(m_manager, &m_shared);
        EXPECT_TRUE(m_world.m_drawer.m_frames.empty()) << "type " << type;
        EXPECT_EQ(m_shared.GetBlendingMode(), 2);
    }
}

TEST_F(LegacyDrawRulesTest, MissingNumberedSheetsSkipTheirDraws)
{
    // Id 353 takes one cell from the shared sheet and another from a numbered one; losing the
    // second must not cost the first.
    const auto& twoCells = Draw(353, [](Particle&) {});
    ASSERT_EQ(twoCells.size(), 1u);  // only the shared sheet's cell
    EXPECT_EQ(twoCells[0].frame.sheet, &m_shared);
    EXPECT_EQ(twoCells[0].frame.cellX, 10);
    // These two draw nothing from the shared sheet, so without their numbered sheets no frame is
    // left.
    EXPECT_TRUE(Draw(332, [](Particle&) {}).empty());
    EXPECT_TRUE(Draw(329, [](Particle&) {}).empty());
}

TEST_F(LegacyDrawRulesTest, MissingTeamIconsAreLoggedOnce)
{
    ::testing::internal::CaptureStderr();
    // Every one of the three draws misses the sheet, but the log may hold a single line for them.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Draw(69, [](Particle&) {}).empty());
    const std::string log = ::testing::internal::GetCapturedStderr();
    // First and last occurrence being the same means at most one line. With no line both are npos
    // and equal too, which is why the next check is needed.
    EXPECT_EQ(log.find("Error loading team icons"), log.rfind("Error loading team icons"));
    EXPECT_NE(log.find("Error loading team icons"), std::string::npos);
    // The earlier misses must not be remembered: once the name has a sheet, the same id draws.
    m_world.m_game.m_sheets["interface/flags/game_icons.hxtex"] = &m_fifth;
    const auto& drawn = Draw(69, [](Particle& p) {
        p.m_scale = 4.7f;
        p.m_life = 0.25f;
    });
    // Scale 4.7 picks cell 4, so the fraction is cut off rather than rounded, and life 0.25 gives
    // an alpha of 127.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].frame.cellX, 4);
    EXPECT_EQ(drawn[0].frame.color & 0xFF, 127u);
}

TEST_F(LegacyDrawRulesTest, SilhouetteStartsTwoEmittersAndDrawsAtHalfStrength)
{
    RecordingAvatarDrawer avatars;
    m_manager.SetAvatarDrawer(&avatars);
    ParticleAvatarView avatar;
    avatar.netId = 6;
    avatar.silhouetteByte = 255;
    m_world.m_game.m_avatars[6] = avatar;
    // The last argument, 6, is the net id under which the avatar view was stored above.
    Particle& p = *m_manager.GetParticle(m_manager.SpawnEffect(302, 10.0f, 20.0f, 0.0f, 1.0f, 0.0f, 6));
    p.m_scale = 1.0f;
    p.m_life = 0.8f;
    for (int32_t i = 0; i < 30; ++i)
        p.Render(m_manager, &m_shared);
    int32_t emitters = 0;
    // Emitters may start in any slot, so the whole pool is searched. The 255 here is an emitter's
    // effect type and has nothing to do with the silhouette byte of 255.
    for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot)
        emitters += m_manager.GetEmitter(slot)->m_vars.m_effectType == 255 ? 1 : 0;
    EXPECT_EQ(emitters, 2);
    // Rendering changes this particle: thirty draws move m_frame to 19 and start two emitters in
    // all, while the avatar copy is drawn every time.
    EXPECT_EQ(p.m_frame, 19);
    ASSERT_EQ(avatars.m_draws.size(), 30u);
    // Half of 255 with the fraction dropped.
    EXPECT_EQ(avatars.m_draws[0].color, 127u);
    EXPECT_EQ(avatars.m_draws[0].offset, CL_Vec2<float>(-4.0f, 4.0f));

    // A faint avatar (b = 1) is not drawn at all.
    m_world.m_game.m_avatars[6].silhouetteByte = 1;
    // By the same halving a strength of 1 comes to 0, so the count below stays at 30.
    p.Render(m_manager, &m_shared);
    EXPECT_EQ(avatars.m_draws.size(), 30u);
    // The recorder is local to this test and the manager belongs to the fixture, which outlives
    // it, so the pointer is cleared.
    m_manager.SetAvatarDrawer(nullptr);
}

// The avatar copies of a full-strength avatar (b = 255) at a particle at (10, 20): where each is
// drawn, in which colour and render mode, and only the scaled silhouette keeps the hand positions.
TEST_F(LegacyDrawRulesTest, AvatarCopiesDrawAtTheirPointsInTheirColoursAndModes)
{
    RecordingAvatarDrawer avatars;
    m_manager.SetAvatarDrawer(&avatars);
    ParticleAvatarView avatar;
    avatar.netId = 6;
    avatar.silhouetteByte = 255;
    m_world.m_game.m_avatars[6] = avatar;
    // The points are measured from (10, 20): type 111 adds 32 to y, type 267 adds 16 to x and 32
    // to y. The order within a row counts: 267 draws its offset copy first and the one without
    // offset over it.
    const struct {
        int32_t type;
        std::vector<RecordedAvatarDraw> draws;
    } cases[] = {
        {111, {{6, {10.0f, 52.0f}, {-4.0f, 4.0f}, 127u, 2, true}}},
        {234, {{6, {10.0f, 20.0f}, {0.0f, 0.0f}, 0x1122FFu, 4, false}}},
        {267, {{6, {26.0f, 52.0f}, {-4.0f, 4.0f}, 128u, 0, false}, {6, {26.0f, 52.0f}, {0.0f, 0.0f}, 0u, 0, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        avatars.m_draws.clear();
        Particle& p = *m_manager.GetParticle(m_manager.SpawnEffect(c.type, 10.0f, 20.0f, 0.0f, 1.0f, 0.0f, 6));
        // Written after the spawn, so that whatever an id's set-up stored there does not matter
        // and all rows start alike.
        p.m_x = 10.0f;
        p.m_y = 20.0f;
        p.m_scale = 1.0f;
        p.m_param = 6;
        // An RGB colour with a zero alpha byte, as id 234 carries it.
        p.m_alpha = static_cast<float>(0x112200);
        // The colour survives its trip through a float because 0x112200 is below 2^24. The
        // avatar's strength of 255 then fills the empty low byte, giving the expected 0x1122FF.
        p.Render(m_manager, &m_shared);
        EXPECT_EQ(avatars.m_draws, c.draws);
    }
    m_manager.SetAvatarDrawer(nullptr);
}

TEST_F(LegacyDrawRulesTest, EveryTypeWithARowDrawsAndTheOthersDoNot)
{
    // One sheet stands behind every name, as this test asks only whether a type draws, not from
    // where.
    SurfaceAnim numbered;
    for (const char* name : {"game/particles.hxtex", "game/particles2.hxtex", "game/particles4.hxtex",
                             "game/particles6.hxtex", "game/particles7.hxtex", "game/particles8.hxtex",
                             "interface/flags/game_icons.hxtex", "game/player_handitem5_icon.hxtex"})
        m_world.m_game.m_sheets[name] = &numbered;
    const std::set<int32_t> silent = {
        29,  34,  36,  38,  39,  40,  44,  46,  48,  66,  67,  90,  97,  119, 125, 136, 149, 150, 151, 162,
        168, 182, 196, 204, 214, 215, 221, 232, 270, 281, 285, 289, 292, 294, 296, 308, 326, 341, 343, 349,
        350, 351, 355, 356, 357, 358, 359, 372,
        // Text in screen space and copies of an avatar: not sprites.
        171, 172, 173, 181, 111, 127, 207, 234, 267, 302};
    for (int32_t type = 1; type <= 394; ++type) {
        Particle p;
        p.m_type = type;
        // Types 213 and 20 get values of their own; the rest share one set of fields.
        p.m_scale = type == 213 ? 0.0f : 1.0f;
        p.m_alpha = 1.0f;
        p.m_life = 0.5f;
        p.m_frame = type == 20 ? 0 : 1;
        m_world.m_drawer.m_frames.clear();
        p.Render(m_manager, &m_shared);
        // Fails both ways: for a listed type that draws and for an unlisted one that does not.
        EXPECT_EQ(m_world.m_drawer.m_frames.empty(), silent.contains(type)) << "type " << type;
    }
}

}  // namespace
