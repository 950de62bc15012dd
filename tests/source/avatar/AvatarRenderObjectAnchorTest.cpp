// Where item sprites hang on an avatar: its own position standing, the seat's anchor while it sits
// on a tile, moved by the seat item under it.
#include "avatar/AvatarGeometry.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/NetAvatarWorld.h"
#include "world/Tile.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An avatar of 20 x 30 pixels at (32, 64) in a 5 x 5 world: its centre is in tile (1, 2).
class AvatarRenderObjectAnchorTest : public ::testing::Test {
protected:
    AvatarRenderObjectAnchorTest()
    {
        testsupport::LoadNetAvatarItems();
        m_world = testsupport::BuildNetAvatarWorld(std::vector<std::string>(5, "....."));
        m_host.tileMap = m_world ? m_world->GetTileMap() : nullptr;
        m_avatar.m_pos = {32.0f, 64.0f};
        m_avatar.SetSize(20.0f, 30.0f);
        m_avatar.m_renderData.AttachToNetAvatar(m_avatar);
        AvatarRenderData& d = m_avatar.m_renderData;
        d.m_pos = m_avatar.m_pos;
        d.m_rect = m_avatar.GetRect();
        d.m_isSeated = 1;
        m_object.m_pAvatarRenderData = &d;
        m_object.m_scale = {1.0f, 1.0f};
    }

    void SeatOn(uint16_t seat)
    {
        ASSERT_NE(m_host.tileMap, nullptr);
        m_host.tileMap->GetTile(1, 2)->SetForegroundRaw(seat);
    }

    testsupport::AvatarLabHost m_host;
    std::unique_ptr<World> m_world;
    NetAvatar m_avatar;
    GenericAvatarRenderObject m_object;
};

// The plain seated anchor is (tile left + half the box + 10 - 8 f, tile top + half the box + 8);
// seat 652 moves it 6 pixels towards the facing, 10896 and 11056 move it as their rows say.
TEST_F(AvatarRenderObjectAnchorTest, SeatedAnchorFollowsTheSeatUnderTheAvatar)
{
    struct Case {
        uint16_t seat;
        bool facingLeft;
        CL_Vec2<float> anchor;
    };
    const Case cases[] = {
        {0, false, {52.0f, 87.0f}},    {0, true, {44.0f, 87.0f}},     {652, false, {46.0f, 87.0f}},
        {652, true, {50.0f, 87.0f}},   {10896, true, {47.0f, 95.0f}}, {11056, false, {52.0f, 80.0f}},
    };
    for (const Case& c : cases) {
        SeatOn(c.seat);
        m_avatar.m_renderData.m_facingLeft = c.facingLeft ? 1 : 0;
        EXPECT_EQ(m_object.GetSeatedAnchor(), c.anchor) << c.seat << (c.facingLeft ? " left" : " right");
    }
}

// Standing, sprites hang on the avatar's position; seated, on the tile-anchored seat point.
TEST_F(AvatarRenderObjectAnchorTest, AnchorIsThePositionUnlessSeatedOnATile)
{
    AvatarRenderData& d = m_avatar.m_renderData;
    SeatOn(652);
    EXPECT_EQ(m_object.GetAnchorPosition(&d),
              ComputeTileAnchoredPosition(d.m_rect, d.m_scale, false, true, 652, 10.0f, 8.0f, 2.0f, 10.0f));
    d.m_isSeated = 0;
    EXPECT_EQ(m_object.GetAnchorPosition(&d), d.m_pos);
    EXPECT_EQ(m_object.GetAnchorPosition(nullptr), (CL_Vec2<float>{}));
}

}  // namespace
