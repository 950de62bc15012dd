// Tutorial arrows: where each kind of target puts the arrow, the bob, the entity lookup and its
// retries, replacing and removing by name, and the drawn arrow over a world tile.
#include "tests/source/world/WorldRenderTest.h"

#include "engine/core/Entity.h"
#include "engine/core/Variant.h"
#include "engine/gui/EntityAccessors.h"
#include "world/HudIndicatorManager.h"
#include "world/HudIndicatorTargets.h"
#include "world/WorldLinks.h"

#include <gtest/gtest.h>

namespace {

// A tick in the arrow's rest (the third of six bob cycles): it stands at its full distance.
constexpr uint32_t kRestTick = 3000 * 7 + 1250;

// Sets up an 8 x 8 world and links it by hand to the session, where tile targets look for it, and
// its renderer to the world view. The arrows live in a manager of the test's own.
class HudIndicatorTest : public WorldRenderTest {
protected:
    HudIndicatorTest() : WorldRenderTest(256)
    {
        // One solid colour, so that a single pixel is enough to tell whether the arrow covers a
        // spot.
        WriteProgramFile("interface/tutorial/tut_arrow.hxtex",
                         testsupport::MakePictureTextureFile(128, 128, 128, 128, true, [](int32_t, int32_t) {
                             return testsupport::PictureColor{250, 40, 40, 255};
                         }));
        LoadItems();
        MakeWorld(testsupport::WorldBlobBuilder(8, 8));
        m_session.world = m_world.get();
        SetWorldView(m_renderer.get());
    }
    // Clears the link while the renderer still exists, since the base class is destroyed after
    // this body has run.
    ~HudIndicatorTest() override { SetWorldView(nullptr); }

    // Adding under a name already in use replaces that arrow, so a pointer returned earlier for
    // the same name must not be used again.
    HudIndicatorObject* AddArrow(const std::string& name, int32_t angle, int32_t type, Variant target)
    {
        m_arrows.AddIndicator(name, angle, true, type, target);
        return m_arrows.FindIndicator(name);
    }

    HudIndicatorManager m_arrows;
};

// The angle picks the side of the tile: 0 below, 90 left, 180 above and 270 right. Only the arrow
// on the right is mirrored.
TEST_F(HudIndicatorTest, ATileArrowStandsOutsideTheTileOnTheSideItsAngleNames)
{
    const CL_Vec2<float> centre = TileAt(2, 3)->GetCenterPos();
    // 16 to the tile's edge, 64 x 0.3 to the arrow's centre, 16 x 0.3 of bob at rest.
    const float reach = 16.0f + 19.2f + 4.8f;
    const struct {
        int32_t angle;
        float dx;
        float dy;
        bool mirrored;
    } cases[] = {{0, 0.0f, reach, false}, {90, -reach, 0.0f, false}, {180, 0.0f, -reach, false}, {270, reach, 0.0f, true}};
    for (const auto& c : cases) {
        // The name stays the same in all four passes, which is what the count of one after the
        // loop relies on.
        HudIndicatorObject* arrow = AddArrow("tile", c.angle, 0, VariantFromUint32(TileAt(2, 3)->m_index));
        ASSERT_NE(arrow, nullptr);
        const CL_Vec2<float> at = arrow->GetArrowCenter(kRestTick);
        EXPECT_NEAR(at.x, centre.x + c.dx, 0.01f) << "angle " << c.angle;
        EXPECT_NEAR(at.y, centre.y + c.dy, 0.01f) << "angle " << c.angle;
        EXPECT_EQ(arrow->IsFlippedHorizontally(), c.mirrored) << "angle " << c.angle;
    }
    EXPECT_EQ(m_arrows.GetIndicatorCount(), 1u) << "one arrow per name, the last one";
    EXPECT_EQ(m_arrows.FindIndicator("tile")->GetAngle(), 270);
}

// A period of 3000 ms has six cycles of 500 ms, and the arrow moves in the first two. At 250 ms it
// is 4.8 closer, 35.2 from the tile's centre instead of 40.
TEST_F(HudIndicatorTest, TheArrowBobsTwiceTowardsItsTargetThenRests)
{
    HudIndicatorObject* arrow = AddArrow("tile", 0, 0, VariantFromUint32(0));
    const float centre = TileAt(0, 0)->GetCenterPos().y;
    const float farthest = centre + 40.0f;
    const struct {
        uint32_t tick;
        float y;
    } cases[] = {
        {3000 * 5, farthest},          // a cycle starts at the full distance
        {3000 * 5 + 250, farthest - 4.8f},  // half a cycle: at the target's side
        {3000 * 5 + 750, farthest - 4.8f},  // the second cycle
        {3000 * 5 + 1250, farthest},   // resting
        {3000 * 5 + 2750, farthest},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(arrow->GetArrowCenter(c.tick).y, c.y, 0.01f) << "tick " << c.tick;
}

// The first Update looks the name up before the entity exists. The entity is then added, but the
// target finds it only when a full second has passed since that lookup.
TEST_F(HudIndicatorTest, AnEntityArrowFindsItsEntityAtMostOnceASecondAndForgetsItWhenDestroyed)
{
    HudIndicatorObject* arrow = AddArrow("button", 0, 1, VariantFromString("TutorialButton"));
    HudIndicatorTarget* target = arrow->GetTarget();
    m_arrows.Update();
    EXPECT_FALSE(target->IsValid());

    Entity* parent = GetEntityRoot()->AddEntity(new Entity("Panel"));
    SetPos2DEntity(parent, {100.0f, 50.0f});
    Entity* button = parent->AddEntity(new Entity("TutorialButton"));
    SetPos2DEntity(button, {200.0f, 150.0f});
    SetSize2DEntity(button, {100.0f, 40.0f});
    SetAlignmentEntity(button, 4);
    AdvanceMs(500);
    m_arrows.Update();
    EXPECT_FALSE(target->IsValid()) << "looked up again only a second after the last lookup";
    AdvanceMs(500);
    m_arrows.Update();
    ASSERT_TRUE(target->IsValid());
    // The parent's 100 and the button's 200 make 300, and alignment 4 adds half the width, 50.
    // Vertically 50 + 150 = 200, less half the height, 20, gives 180.
    EXPECT_EQ(target->GetPosition().x, 350.0f);
    EXPECT_EQ(target->GetPosition().y, 180.0f);
    // Straight down, the edge is half the button's height away.
    EXPECT_EQ(target->GetEdgeOffset({0.0f, 1.0f}).y, 20.0f);

    parent->RemoveEntityByAddress(button);
    // The target drops the entity as it is removed, with no Update in between. Render then has to
    // cope with an arrow that has lost its target.
    EXPECT_FALSE(target->IsValid());
    m_arrows.Render();
    GetEntityRoot()->RemoveEntityByAddress(parent);
}

// The entity is 100 x 40, so the expected values are made of half its size, 50 and 20, with the
// sign its alignment gives.
TEST_F(HudIndicatorTest, EntityPositionsFollowTheirAlignment)
{
    const struct {
        uint32_t alignment;
        float x;
        float y;
    } cases[] = {{0, 50, 20}, {1, 0, 0}, {2, 0, -20}, {3, -50, 20}, {4, 50, -20},
                 {5, 0, 20},  {6, 50, 0}, {7, -50, -20}, {8, -50, 0}, {9, 0, 0}};
    Entity* entity = GetEntityRoot()->AddEntity(new Entity("Aligned"));
    SetSize2DEntity(entity, {100.0f, 40.0f});
    HudIndicatorEntityTarget target("Aligned");
    // Longer than the one-second wait between lookups, so the Update below does look the entity
    // up.
    AdvanceMs(2000);
    target.Update();
    ASSERT_TRUE(target.IsValid());
    for (const auto& c : cases) {
        // The alignment changes without another Update, so the position has to be worked out from
        // the entity on each call.
        SetAlignmentEntity(entity, c.alignment);
        EXPECT_EQ(target.GetPosition().x, c.x) << c.alignment;
        EXPECT_EQ(target.GetPosition().y, c.y) << c.alignment;
    }
    GetEntityRoot()->RemoveEntityByAddress(entity);
}

TEST_F(HudIndicatorTest, ArrowsAreRemovedByNameOrAllAndAnUnknownTargetTypeNeverShows)
{
    AddArrow("a", 0, 0, VariantFromUint32(0));
    AddArrow("b", 0, 0, VariantFromUint32(1));
    // An unknown type still adds an arrow under its name, only without a target, and Update has to
    // get past it.
    HudIndicatorObject* odd = AddArrow("c", 0, 7, VariantFromUint32(1));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->GetTarget(), nullptr);
    m_arrows.Update();
    m_arrows.RemoveIndicator("a");
    // Removing a name that is not there changes nothing: of three arrows, two remain.
    m_arrows.RemoveIndicator("missing");
    EXPECT_EQ(m_arrows.GetIndicatorCount(), 2u);
    m_arrows.Clear();
    EXPECT_EQ(m_arrows.GetIndicatorCount(), 0u);
}

TEST_F(HudIndicatorTest, ATileArrowOutsideTheWorldOrWithoutAWorldHides)
{
    // Index 4096 is far beyond the 64 tiles of the 8 x 8 world. Validity is known at once, without
    // an Update.
    HudIndicatorObject* arrow = AddArrow("far", 0, 0, VariantFromUint32(64 * 64));
    EXPECT_FALSE(arrow->GetTarget()->IsValid());
    m_session.world = nullptr;
    EXPECT_FALSE(AddArrow("near", 0, 0, VariantFromUint32(0))->GetTarget()->IsValid()) << "no world";
}

TEST_F(HudIndicatorTest, ATileArrowIsDrawnThroughTheWorldCameraAtItsScale)
{
    AddArrow("tile", 0, 0, VariantFromUint32(TileAt(2, 1)->m_index));
    WorldCamera* camera = m_renderer->GetCamera();
    DrawFrame([&] {
        camera->m_pos = {0.0f, 0.0f};
        camera->m_zoom = {2.0f, 2.0f};
        m_arrows.Render();
    });
    // The arrow, 38.4 x 38.4 world pixels, stands below the tile; at zoom 2 on the screen.
    const CL_Vec2<float> centre = TileAt(2, 1)->GetCenterPos();
    // The arrow's centre is 35.2 to 40 below the tile's centre and it reaches 19.2 each way, so 36
    // below is covered at any moment of the bob.
    const auto pixel = Kit().GetFramebuffer().GetPixel(static_cast<int32_t>(centre.x * 2.0f),
                                                        static_cast<int32_t>((centre.y + 36.0f) * 2.0f));
    EXPECT_EQ(pixel.r, 250);
    EXPECT_EQ(pixel.g, 40);
    // Even at its closest the arrow's top edge is 16 below this point.
    const auto above = Kit().GetFramebuffer().GetPixel(static_cast<int32_t>(centre.x * 2.0f),
                                                        static_cast<int32_t>(centre.y * 2.0f));
    EXPECT_NE(above.r, 250) << "nothing on the tile itself";
}

}  // namespace
