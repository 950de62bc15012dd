// The image component: its sizes, frame grid and stepping, what it draws and where, and what it
// leaves undrawn.
#include "engine/gui/OverlayRenderComponent.h"

#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/renderer/SurfaceAnim.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

namespace {

using platform::render::Pixel;
using testsupport::PictureColor;

constexpr PictureColor kRed{255, 0, 0, 255};
constexpr PictureColor kGreen{0, 255, 0, 255};
constexpr PictureColor kBlue{0, 0, 255, 255};

// The constructor writes the pictures up front, so a test can name them by path at once. Tests
// then change the component's vars and read a var back, count draw calls through DrawnCount(), or
// sample pixels after RunFrame().
class OverlayRenderTest : public GuiTest {
protected:
    OverlayRenderTest()
    {
        // Twice as wide as tall, so swapping width and height would show in the size checks.
        WriteImage("interface/wide.hxtex", 64, 32, Solid(kRed));
        // Three 16 x 16 columns: red, green, blue.
        WriteImage("interface/strip.hxtex", 48, 16, [](int32_t x, int32_t) { return x < 16 ? kRed : x < 32 ? kGreen : kBlue; });
        // Left half red, right half blue.
        WriteImage("interface/halves.hxtex", 16, 16, [](int32_t x, int32_t) { return x < 8 ? kRed : kBlue; });
        // White takes a colour modifier unchanged, so a tinted pixel equals the modifier itself.
        WriteImage("interface/white.hxtex", 16, 16, Solid({255, 255, 255, 255}));
    }

    Entity* Image(const std::string& file, float x = 0.0f, float y = 0.0f)
    {
        return CreateOverlayEntity(Root(), "image", file, x, y);
    }
    static EntityComponent* Overlay(Entity* entity) { return entity->GetComponentByName("OverlayRender"); }
    // The unscaled size of one grid cell; the entity's own size has the scale multiplied in.
    static CL_Vec2<float> FrameSize(Entity* entity) { return Overlay(entity)->GetVar("frameSize2d")->GetVector2(); }
};

TEST_F(OverlayRenderTest, EntitySizeFollowsTheScaledFrame)
{
    Entity* image = CreateOverlayEntity(Root(), "image", "", 0.0f, 0.0f);
    // The scale is set while no image is loaded and still counts once the file name arrives: 64 x
    // 2 by 32 x 1 gives 128 x 32.
    SetScale2DEntity(image, {2.0f, 1.0f});
    Overlay(image)->GetVar("fileName")->SetString("interface/wide.hxtex");
    EXPECT_EQ(GetSize2DEntity(image), CL_Vec2<float>(128.0f, 32.0f));
    EXPECT_EQ(FrameSize(image), CL_Vec2<float>(64.0f, 32.0f));

    // Two columns and one row cut the 64-pixel picture into frames of 32 x 32. With the x scale
    // still 2, the entity becomes 64 x 32.
    VariantList grid = VariantListFromTwo(VariantFromUint32(2), VariantFromUint32(1));
    Overlay(image)->GetFunction("SetupAnim")->Call(&grid);
    EXPECT_EQ(GetSize2DEntity(image), CL_Vec2<float>(64.0f, 32.0f));
    EXPECT_EQ(FrameSize(image), CL_Vec2<float>(32.0f, 32.0f));
    EXPECT_EQ(Overlay(image)->GetVar("totalFramesX")->GetUint32(), 2u);
    EXPECT_EQ(Overlay(image)->GetVar("totalFramesY")->GetUint32(), 1u);

    // A later scale change resizes the entity from one frame, not from the whole picture: 32 x 1
    // by 32 x 3 gives 32 x 96.
    SetScale2DEntity(image, {1.0f, 3.0f});
    EXPECT_EQ(GetSize2DEntity(image), CL_Vec2<float>(32.0f, 96.0f));
    EXPECT_EQ(FrameSize(image), CL_Vec2<float>(32.0f, 32.0f));

    // Clearing the name drops the frame size to zero but leaves the entity at its last size, so a
    // layout built on that size does not collapse.
    Overlay(image)->GetVar("fileName")->SetString("");
    EXPECT_EQ(GetSize2DEntity(image), CL_Vec2<float>(32.0f, 96.0f));
    EXPECT_EQ(FrameSize(image), CL_Vec2<float>(0.0f, 0.0f));
    EXPECT_EQ(DrawnCount(), 0u);
}

TEST_F(OverlayRenderTest, GridCallsNeedAnImageAndFrameListsStayWithinTheList)
{
    Entity* image = CreateOverlayEntity(Root(), "image", "", 0.0f, 0.0f);
    VariantList grid = VariantListFromTwo(VariantFromUint32(2), VariantFromUint32(1));
    Overlay(image)->GetFunction("SetupAnim")->Call(&grid);
    Overlay(image)->GetFunction("SetupAnimBySize")->Call(&grid);
    EXPECT_TRUE(Logged("ERROR: OverlayRenderComponent::SetupAnim: Must load an image first"));
    // A refused grid call must not leave a grid var behind, hence the lookup that can come back
    // null.
    EXPECT_EQ(Overlay(image)->GetShared()->GetVarIfExists("totalFramesX"), nullptr);

    // A count larger than the list can carry (as a damaged dialog might send) reads six frames.
    Overlay(image)->GetVar("fileName")->SetString("interface/strip.hxtex");
    // Slot 0 holds the claimed count. The loop fills the remaining slots with valid columns of the
    // strip (1, 2, 0, 1 and so on), so the count is the one wrong value.
    VariantList frames = VariantListFromOne(VariantFromUint32(200));
    for (int i = 1; i < VariantList::kSize; ++i)
        frames.Get(i).SetVector2({static_cast<float>(i % 3), 0.0f});
    // No expectation follows: the test is that taking the list and stepping it once in Wait(0)
    // stays inside the list's slots.
    Overlay(image)->GetFunction("SetupAnimFrames")->Call(&frames);
    Wait(0);
}

TEST_F(OverlayRenderTest, DrawsAtItsPositionUntilTooFaintOrOffTheView)
{
    Entity* image = Image("interface/white.hxtex", 20.0f, 30.0f);
    RunFrame();
    // At (20, 30) the 16 x 16 picture covers x 20 to 35 and y 30 to 45. Both opposite corners are
    // checked, then the column just left of it.
    EXPECT_EQ(At(20, 30), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(At(35, 45), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(At(19, 30), (Pixel{}));

    struct Case {
        float alpha;
        float y;
        float rotation;
        uint32_t visible;
        size_t draws;
    };
    // Alpha must exceed 0.01 to draw. At y -17 the picture ends at -1 and is culled, while at -16
    // it ends exactly at 0 and is still drawn. Any rotation, here 1, turns off that cull at -17,
    // since the unrotated box no longer tells where the corners lie.
    const Case cases[] = {
        {1.0f, 30.0f, 0.0f, 1, 1},   {0.01f, 30.0f, 0.0f, 1, 0},  {0.011f, 30.0f, 0.0f, 1, 1},
        {1.0f, -17.0f, 0.0f, 1, 0},  {1.0f, -17.0f, 1.0f, 1, 1},  {1.0f, -16.0f, 0.0f, 1, 1},
        {1.0f, 121.0f, 0.0f, 1, 0},  {1.0f, 30.0f, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        // The cases share one entity, so all four values are set each time and nothing carries
        // over from the case before.
        SetAlphaEntity(image, c.alpha);
        SetPos2DEntity(image, {20.0f, c.y});
        image->GetVar("rotation")->SetFloat(c.rotation);
        image->GetVar("visible")->SetUint32(c.visible);
        EXPECT_EQ(DrawnCount(), c.draws) << "alpha " << c.alpha << " y " << c.y << " rotation " << c.rotation;
    }
}

TEST_F(OverlayRenderTest, MirrorsScalesAndSkipsAZeroScale)
{
    Entity* image = Image("interface/halves.hxtex", 0.0f, 0.0f);
    RunFrame();
    EXPECT_EQ(At(2, 2), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(13, 2), (Pixel{0, 0, 255, 255}));

    // The flip mirrors the picture in place: column x shows what was at 15 - x, so the samples at
    // 2 and 13 trade colours.
    Overlay(image)->GetVar("flipX")->SetUint32(1);
    RunFrame();
    EXPECT_EQ(At(2, 2), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(13, 2), (Pixel{255, 0, 0, 255}));

    // A zero on one axis is enough to skip the draw.
    SetScale2DEntity(image, {0.0f, 1.0f});
    EXPECT_EQ(DrawnCount(), 0u);
}

TEST_F(OverlayRenderTest, PersonalColorModReplacesTheEntitys)
{
    Entity* image = Image("interface/white.hxtex");
    // The entity is green and the component blue. Multiplying the two would give black, so a pure
    // blue pixel proves replacement.
    image->GetVar("colorMod")->SetUint32(MakeColor(0, 255, 0, 255));
    Overlay(image)->GetVar("usePersonalColorMod")->SetUint32(1);
    Overlay(image)->GetVar("colorMod")->SetUint32(0xFF0000FFu);
    RunFrame();
    // The word 0xFF0000FF: alpha 0xFF, blue 0xFF, red and green 0.
    EXPECT_EQ(At(4, 4), (Pixel{0, 0, 255, 255}));
}

TEST_F(OverlayRenderTest, FrameListStepsOncePerSecondOfTheSystemClock)
{
    Entity* image = Image("interface/strip.hxtex");
    VariantList grid = VariantListFromTwo(VariantFromUint32(3), VariantFromUint32(1));
    // The grid comes first because the list entries below are column and row positions in it.
    Overlay(image)->GetFunction("SetupAnim")->Call(&grid);
    VariantList frames = VariantListFromFour(VariantFromUint32(3), VariantFromVector2({0.0f, 0.0f}),
                                             VariantFromVector2({1.0f, 0.0f}), VariantFromVector2({2.0f, 0.0f}));
    Overlay(image)->GetFunction("SetupAnimFrames")->Call(&frames);

    // The fixture's system clock stands at 1000 ms: the second entry of the list.
    const uint32_t expected[] = {1, 2, 0, 1};
    // The entry is the clock's whole seconds modulo the list length of 3: 1000 ms gives 1, 2000
    // gives 2, 3000 wraps to 0 and 4000 gives 1. Wait(0) lets the component pick the frame without
    // moving the clock.
    for (const uint32_t frame : expected) {
        Wait(0);
        EXPECT_EQ(Overlay(image)->GetVar("frameX")->GetUint32(), frame);
        RunFrame();
        const Pixel colors[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
        EXPECT_EQ(At(4, 4), colors[frame]);
        Wait(1000);
    }

    Overlay(image)->GetFunction("RemoveAnimFrames")->Call(nullptr);
    // Read after the removal, so the check doesn't depend on which frame was showing; a list still
    // running would move on within the next second.
    const uint32_t frozen = Overlay(image)->GetVar("frameX")->GetUint32();
    Wait(1000);
    EXPECT_EQ(Overlay(image)->GetVar("frameX")->GetUint32(), frozen);
}

TEST_F(OverlayRenderTest, UnloadingAtKillLeavesOtherUsersAbleToDraw)
{
    Entity* first = Image("interface/white.hxtex", 0.0f, 0.0f);
    Image("interface/white.hxtex", 50.0f, 0.0f);
    // Both entities draw through this one surface, which the resource manager keeps by file name.
    SurfaceAnim* shared = GetResourceManager()->GetSurfaceAnim("interface/white.hxtex");
    ASSERT_TRUE(shared->IsLoaded());
    SetUnloadImageOnKillEntity(first);
    Root()->RemoveEntityByAddress(first);
    // Killing the first entity unloads the picture although the second still uses it. The surface
    // object itself stays, so the pointer remains usable.
    EXPECT_FALSE(shared->IsLoaded());

    FillBackground(MakeColor(0, 0, 0, 255));
    // Drawing the second entity loads the picture again on demand.
    RunFrame();
    EXPECT_EQ(At(52, 2), (Pixel{255, 255, 255, 255}));
    EXPECT_TRUE(shared->IsLoaded());
}

TEST_F(OverlayRenderTest, OwnedSurfacesDieWithTheComponent)
{
    Entity* image = CreateOverlayEntity(Root(), "image", "", 0.0f, 0.0f);
    // SetSurface and GetLastDrawnRect are C++ methods, not vars or functions looked up by name, so
    // the concrete type is needed.
    auto* overlay = static_cast<OverlayRenderComponent*>(Overlay(image));
    auto* surface = new SurfaceAnim;
    ASSERT_TRUE(LoadSolid(*surface, 8, {255, 255, 255, 255}));
    // The second argument hands ownership to the component, which must then be the one to delete
    // the surface. The entity takes the surface's 8 x 8 size at once.
    overlay->SetSurface(surface, true);
    EXPECT_EQ(GetSize2DEntity(image), CL_Vec2<float>(8.0f, 8.0f));
    RunFrame();
    EXPECT_EQ(overlay->GetLastDrawnRect(), CL_Rect<float>(0.0f, 0.0f, 8.0f, 8.0f));
    // Replacing and destroying both free the owned surface (the leak check would tell).
    overlay->SetSurface(nullptr, false);
    overlay->SetSurface(new SurfaceAnim, true);
}

}  // namespace
