// The go-anywhere surfboard, its slots called straight for the lab's avatar on fixed ticks: the jump,
// landing and ride strips with the splash on touching down, the spray, the shadow pass, and the
// balancing arms.
#include "itemrender/FullPantsShoesRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kSurfboard = 9648;

class GoAnywhereSurfboardRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    GoAnywhereSurfboardRenderObjectTest() { AddItem(kSurfboard, kSlotFeet); }
    AvatarRenderObject& ReadyBoard()
    {
        AvatarRenderData& d = Wear({0, 0, 0, kSurfboard, 0, 0, 0, 0, 0});
        Frame();
        d.m_pos = {100.6f, 160.7f};
        AvatarRenderObject& board = *GetAvatarRenderObjectRegistry()->Get(kSurfboard);
        board.m_pAvatarRenderData = &d;
        board.m_pAvatarRenderer = m_renderer;
        board.m_scale = {1.0f, 1.0f};
        return board;
    }
    // The active tick moved on by `ms` (all the lab's clocks move together).
    void Pass(uint32_t ms) { m_host.Advance(ms); }
    std::vector<ItemCell> BoardCells(AvatarRenderObject& board, uint32_t passColor = 0)
    {
        LogDraws();
        board.RenderBehind(0, 0, passColor);
        std::vector<ItemCell> cells;
        for (const ItemSpriteRow& row : SpritesOf(LoadItemSheet("game/io_gosb.hxtex")))
            cells.push_back({row.cellX, row.cellY});
        return cells;
    }
    using Cells = std::vector<ItemCell>;
    // The live legacy particles: the splash (effect 36) adds some.
    int SplashParticles()
    {
        int count = 0;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
            count += m_particles.GetParticle(i)->m_type != 0 ? 1 : 0;
        return count;
    }
};

// A jump plays the jump strip once (columns 1 to 0 over 225 ms); touching down plays the landing
// strip (0 to 1), the next update splashes once, and after 225 ms the ride loop (row 1, columns 0
// to 3 over 450 ms) runs until the next jump.
TEST_F(GoAnywhereSurfboardRenderObjectTest, JumpLandingAndRideCycle)
{
    AvatarRenderObject& board = ReadyBoard();
    AvatarRenderData& d = Record();
    m_host.nowTick += 450 - m_host.nowTick % 450;
    EXPECT_EQ(BoardCells(board), (Cells{{0, 1}}));  // a fresh record already rides
    d.m_jumpSeen = 0;
    d.m_lastJumpTick = m_host.nowTick;
    d.m_velocity = {0.0f, -3.0f};
    EXPECT_EQ(BoardCells(board), (Cells{{1, 0}}));
    Pass(150);
    EXPECT_EQ(BoardCells(board), (Cells{{0, 0}}));
    Pass(100);
    EXPECT_TRUE(BoardCells(board).empty());  // the jump strip has played out
    d.m_velocity = {0.0f, 0.0f};
    EXPECT_EQ(BoardCells(board), (Cells{{0, 0}}));
    const int before = SplashParticles();
    board.Update();
    const int splashed = SplashParticles();
    EXPECT_GT(splashed, before);
    board.Update();
    EXPECT_EQ(SplashParticles(), splashed);
    Pass(150);
    EXPECT_EQ(BoardCells(board), (Cells{{1, 0}}));
    Pass(100);
    BoardCells(board);  // past 225 ms: this frame switches to the ride loop
    m_host.nowTick += 450 - m_host.nowTick % 450;
    EXPECT_EQ(BoardCells(board), (Cells{{0, 1}}));
    Pass(300);
    EXPECT_EQ(BoardCells(board), (Cells{{2, 1}}));
}

// The board is drawn centred 32 above the avatar's whole-pixel position, mirrored with the facing;
// the spray 16 x 1.3 above it at 1.3 times the size. Neither shows in a solid-colour pass, asleep or
// seated.
TEST_F(GoAnywhereSurfboardRenderObjectTest, BoardAndSprayPlacementAndWhenHidden)
{
    AvatarRenderObject& board = ReadyBoard();
    AvatarRenderData& d = Record();
    d.m_facingLeft = 1;
    m_host.nowTick += 450 - m_host.nowTick % 450;
    LogDraws();
    board.RenderBehind(0, 0, 0);
    board.RenderFront(0, 0, 0);
    testsupport::ExpectSprites(SpritesOf(LoadItemSheet("game/io_gosb.hxtex")),
                               {{0, 1, {100, 128}, {1, 1}, 1, 0xFFFFFFFF, 0, {0, 0}, true}});
    testsupport::ExpectSprites(SpritesOf(LoadItemSheet("game/particles4.hxtex")),
                               {{8, 15, {100, 160 - 16 * 1.3f}, {1.3f, 1.3f}, 1, 0xFFFFFFFF, 0, {0, 0}, true}});
    EXPECT_TRUE(BoardCells(board, 0x000000FF).empty());
    d.m_animState = kAnimSleep;
    EXPECT_TRUE(BoardCells(board).empty());
    d.m_animState = kAnimStand;
    d.m_isSeated = 1;
    EXPECT_TRUE(BoardCells(board).empty());
}

// Running over flat ground swings the arms around 270 and 90 degrees by 20 on a 300 ms sine;
// standing, in the air or punching leaves them alone.
TEST_F(GoAnywhereSurfboardRenderObjectTest, ArmsBalanceWhileRunning)
{
    struct Case {
        const char* name;
        CL_Vec2<float> velocity;
        uint8_t state;
        uint32_t phaseMs;
        float back;
        float front;
    };
    const Case cases[] = {
        {"running, crest", {2, 0}, kAnimWalk, 75, 290, 110},
        {"running, trough", {-2, 0}, kAnimWalk, 225, 250, 70},
        {"running, middle", {2, 0}, kAnimWalk, 0, 270, 90},
        {"standing", {0, 0}, kAnimStand, 75, 12, 34},
        {"in the air", {2, -1}, kAnimAir, 75, 12, 34},
        {"punching", {2, 0}, kAnimPunch, 75, 12, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderObject& board = ReadyBoard();
        AvatarRenderData& d = Record();
        m_host.systemTick += 300 - m_host.systemTick % 300 + c.phaseMs;
        d.m_velocity = c.velocity;
        d.m_animState = c.state;
        d.m_backArmAngle = 12;
        d.m_frontArmAngle = 34;
        board.Update();
        EXPECT_NEAR(d.m_backArmAngle, c.back, 1e-3f);
        EXPECT_NEAR(d.m_frontArmAngle, c.front, 1e-3f);
    }
}

}  // namespace
