// The world camera: the view it derives from the screen size and zoom, where it places itself after
// the local player (or its fixed target) inside the world, and its two mappings between world and
// screen points, with the argument that ScreenToWorld leaves changed; a dying local avatar is
// followed to the point its death animation drifts to.
#include "tests/source/world/WorldTest.h"

#include "avatar/NetAvatar.h"
#include "avatar/NetAvatarWorldLink.h"
#include "engine/util/ScreenUtils.h"
#include "world/WorldCamera.h"
#include "world/WorldLinks.h"
#include "world/WorldRenderer.h"

#include <gtest/gtest.h>

namespace {

class WorldCameraTest : public WorldTest {
protected:
    WorldCameraTest() { LoadItems(); }

    WorldCamera& Camera() { return *m_renderer.GetCamera(); }

    WorldRenderer m_renderer;
};

TEST_F(WorldCameraTest, TheViewIsTheScreenSizeDividedByTheZoom)
{
    Camera().Follow({1024.0f, 768.0f}, {2.0f, 2.0f});
    const CL_Rect<float> view = Camera().GetViewRect();
    EXPECT_EQ(view.right - view.left, 512.0f);
    EXPECT_EQ(view.bottom - view.top, 384.0f);
    Camera().SetScreenOffset({10.0f, 20.0f});
    const CL_Rect<float> screen = Camera().GetScreenRect();
    EXPECT_EQ(screen.left, 10.0f);
    EXPECT_EQ(screen.bottom, 788.0f);
}

struct FollowCase {
    const char* name;
    int32_t worldWidth;  // tiles; the world is 20 tiles high
    CL_Vec2<float> playerCentre;
    bool fixed;
    float expectedX;
};

TEST_F(WorldCameraTest, TheCameraCentresOnItsTargetAndStaysInsideTheWorld)
{
    const FollowCase cases[] = {
        {"in the middle", 100, {1600.0f, 320.0f}, false, 1600.0f - 320.0f},
        {"near the left edge", 100, {100.0f, 320.0f}, false, 0.0f},
        {"near the right edge", 100, {3180.0f, 320.0f}, false, 3200.0f - 640.0f},
        // A world narrower than the view lies against the view's right edge.
        {"in a narrow world", 10, {160.0f, 320.0f}, false, 320.0f - 640.0f},
        {"on the fixed target", 100, {100.0f, 320.0f}, true, 2000.0f - 320.0f},
    };
    InstallPlayer();
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_world = MakeWorld(c.worldWidth, 20);
        m_renderer.SetWorld(m_world.get());
        m_player.rect = {c.playerCentre.x - 10.0f, c.playerCentre.y - 15.0f, c.playerCentre.x + 10.0f,
                         c.playerCentre.y + 15.0f};
        Camera().m_bFixedTarget = c.fixed;
        Camera().m_fixedTarget = {2000.0f, 320.0f};
        Camera().Follow({640.0f, 480.0f}, {1.0f, 1.0f});
        EXPECT_EQ(Camera().GetPos().x, c.expectedX);
    }
}

TEST_F(WorldCameraTest, ADyingAvatarIsFollowedToWhereItsDeathAnimationDrifts)
{
    m_world = MakeWorld(100, 20);
    m_renderer.SetWorld(m_world.get());
    NetAvatar avatar;
    avatar.m_pos = {990.0f, 300.0f};
    avatar.SetSize(20.0f, 30.0f);
    NetAvatarWorldLink link(avatar);
    SetLocalPlayerLink(&link);
    Camera().Follow({640.0f, 480.0f}, {1.0f, 1.0f});
    EXPECT_EQ(Camera().GetPos().x, 1000.0f - 320.0f) << "the avatar's centre";
    avatar.m_renderData.m_animState = kAvatarAnimDying;
    avatar.m_renderData.m_deathDrawPos = {1500.0f, 300.0f};
    Camera().Follow({640.0f, 480.0f}, {1.0f, 1.0f});
    EXPECT_EQ(Camera().GetPos().x, 1500.0f - 320.0f);
    SetLocalPlayerLink(nullptr);
}

TEST_F(WorldCameraTest, TheTargetSitsAboveTheMiddleOfTheSpaceBetweenTheHudPanels)
{
    m_world = MakeWorld(100, 100);
    m_renderer.SetWorld(m_world.get());
    InstallPlayer();
    m_player.rect = {1000.0f, 1585.0f, 1020.0f, 1615.0f};
    // Inventory panel from y 600, console log down to y 100: the target is 350 - 32 = 318 pixels
    // below the top of a view as high as the screen.
    Camera().SetHudEdges(600.0f, 100.0f);
    Camera().Follow({640.0f, GetScreenHeightF()}, {1.0f, 1.0f});
    EXPECT_FLOAT_EQ(Camera().GetPos().y, 1600.0f - 318.0f);
}

struct MappingCase {
    CL_Vec2<float> world;
    CL_Vec2<float> screen;
};

TEST_F(WorldCameraTest, WorldToScreenTruncatesTowardsZero)
{
    Camera().Follow({300.0f, 300.0f}, {1.5f, 1.5f});
    const MappingCase cases[] = {
        {{1.0f, 1.0f}, {1.0f, 1.0f}},
        {{-1.0f, -1.0f}, {-1.0f, -1.0f}},
        {{10.5f, 3.0f}, {15.0f, 4.0f}},
    };
    for (const MappingCase& c : cases) {
        const CL_Vec2<float> screen = Camera().WorldToScreen(c.world);
        EXPECT_EQ(screen.x, c.screen.x);
        EXPECT_EQ(screen.y, c.screen.y);
    }
}

TEST_F(WorldCameraTest, ScreenToWorldUndoesWorldToScreenAndLeavesTheScaledPointInItsArgument)
{
    m_world = MakeWorld(100, 100);
    m_renderer.SetWorld(m_world.get());
    InstallPlayer();
    m_player.rect = {600.0f, 600.0f, 620.0f, 630.0f};
    Camera().Follow({400.0f, 300.0f}, {2.0f, 2.0f});
    Camera().SetScreenOffset({8.0f, 4.0f});
    const CL_Vec2<float> world{640.0f, 700.0f};
    CL_Vec2<float> screen = Camera().WorldToScreen(world);
    const CL_Vec2<float> screenBefore = screen;
    const CL_Vec2<float> back = Camera().ScreenToWorld(screen);
    EXPECT_NEAR(back.x, world.x, 1.0f);
    EXPECT_NEAR(back.y, world.y, 1.0f);
    EXPECT_EQ(screen.x, screenBefore.x / 2.0f);
    EXPECT_EQ(screen.y, screenBefore.y / 2.0f);
}

}  // namespace
