// The HUD's shared text services: the font scale by screen and platform, the floating label over
// the world and the loading message, through the real entity tree with a small test font.
#include "engine/gui/EmitVirtualKeyComponentAdvanced.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/FontFitting.h"
#include "engine/util/ScreenUtils.h"
#include "source/hud/FloatingTextLabel.h"
#include "source/hud/HudFontScale.h"
#include "source/hud/LoadingMessage.h"
#include "source/hud/VirtualKeyEmitter.h"
#include "tests/source/hud/HudAppTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs each test on the real entity tree that HudAppTest provides. The tests find what the HUD
// functions made by entity name, so a renamed entity counts as gone even while it still exists.
class HudTextTest : public HudAppTest {
protected:
    Entity* Gui() { return GetEntityRoot()->GetEntityByName("GUI"); }

    // The names of the children of `parent`, in drawing order.
    static std::vector<std::string> ChildNames(Entity* parent)
    {
        std::vector<std::string> names;
        // The list holds direct children only, so the parts nested inside a child are not counted.
        for (Entity* child : parent->GetChildren())
            names.push_back(child->GetName());
        return names;
    }
};

TEST_F(HudTextTest, TheHudFontScaleFollowsTheScreenAndPlatform)
{
    struct Case {
        int32_t platform;
        int32_t width, height;
        // Negative: the 20-line fit of font 0.
        float scale;
        bool fixed;
    };
    // The pairs around a limit matter most: on the desktop platform at height 1080, width 1794 is
    // fixed and 1795 is fitted. A scale can also be 2.0 without the resolution counting as fixed,
    // as the last row shows.
    const Case cases[] = {
        {kDesktopPlatform, 1920, 1080, -1.0f, false},
        {kTouchPlatform, 1920, 1080, 1.25f, true},
        {kDesktopPlatform, 1794, 1080, 1.25f, true},
        {kDesktopPlatform, 1080, 1796, 1.25f, true},
        {kDesktopPlatform, 1104, 1920, 1.25f, true},
        {kDesktopPlatform, 1795, 1080, -1.0f, false},
        // 2560 x 1440 is guessed at 550 pixels an inch: above 400, the scale is fixed.
        {kTouchPlatform, 2560, 1440, 1.6f, true},
        {kDesktopPlatform, 2560, 1440, 1.25f, true},
        {kTouchPlatform, 3840, 2160, 2.0f, false},
    };
    for (const Case& c : cases) {
        SetEmulatedPlatformID(c.platform);
        SetupScreenInfo(c.width, c.height, 0);
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " platform " +
                                 std::to_string(c.platform);
        EXPECT_EQ(IsFixedHudScaleResolution(), c.fixed) << what;
        // The fit is worked out here rather than in the table because it depends on the screen set
        // up just above.
        const float expected = c.scale < 0.0f ? ClampFontScaleToLinesPerScreenHeight(0, 1.0f, 20.0f) : c.scale;
        EXPECT_FLOAT_EQ(GetHudFontScale(), expected) << what;
    }
    // Platform and screen are global settings that outlast the loop, so they are put back.
    SetEmulatedPlatformID(kDesktopPlatform);
    SetupScreenInfo(1024, 768, 0);
}

TEST_F(HudTextTest, AFloatingLabelStaysOnTheScreenOverItsBoxAndGoesAfterTwoAndAHalfSeconds)
{
    const std::string text = "Dirt Block";
    // The anchors are the two screen edges, so the labels can stay whole only by being moved
    // inwards: the left one to x = 0, the right one to the screen width less its own width.
    ShowFloatingTextLabel({0.0f, 300.0f}, text);
    ShowFloatingTextLabel({GetScreenWidthF(), 300.0f}, text);
    std::vector<Entity*> labels;
    ASSERT_NE(Gui(), nullptr);
    for (Entity* child : Gui()->GetChildren()) {
        if (child->GetName() == "label")
            labels.push_back(child);
    }
    ASSERT_EQ(labels.size(), 2u);
    // Both labels show the same text, so one width serves for both.
    const float width = GetSize2DEntity(labels[0]).x;
    ASSERT_GT(width, 0.0f);
    EXPECT_FLOAT_EQ(GetPos2DEntity(labels[0]).x, 0.0f);
    EXPECT_FLOAT_EQ(GetPos2DEntity(labels[1]).x, GetScreenWidthF() - width);
    // The label's bottom edge sits the mapped 30 units above the anchor: with a gap of 30 and a
    // height of 20, y would be 300 - 50 = 250.
    EXPECT_FLOAT_EQ(GetPos2DEntity(labels[0]).y, 300.0f - (MapYFrom768(30.0f) + GetSize2DEntity(labels[0]).y));
    // Each label comes after (so draws over) its box.
    const std::vector<std::string> order = ChildNames(Gui());
    // Two labels and two boxes make four children, which also keeps the unsigned subtraction at
    // the end from wrapping.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order.back(), "label");

    // The checks at 2400 and 2800 ms bracket the label's lifetime.
    RunFor(2400);
    EXPECT_NE(Gui()->GetEntityByName("label"), nullptr);
    RunFor(400);
    EXPECT_EQ(Gui()->GetEntityByName("label"), nullptr);
    // Four fewer children means the boxes went along with their labels.
    EXPECT_EQ(Gui()->GetChildren().size(), order.size() - 4);
}

TEST_F(HudTextTest, ASecondLoadingMessageRetiresTheFirst)
{
    ShowLoadingMessage("Entering world");
    Entity* first = Gui()->GetEntityByName("LoadingMessage");
    ASSERT_NE(first, nullptr);
    // The box comes first, under the text.
    ASSERT_EQ(first->GetChildren().size(), 2u);
    EXPECT_EQ(first->GetChildren().back()->GetName(), "loadingtext");

    ShowLoadingMessage("Entering world");
    // No frame has run since the second call, so the first entity is still there to be read. After
    // the next RunFor it may be deleted, and the pointer is not followed again.
    EXPECT_EQ(first->GetName(), "AboutToBeDeleted");
    Entity* second = Gui()->GetEntityByName("LoadingMessage");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    RunFor(700);
    EXPECT_EQ(Gui()->GetEntityByName("AboutToBeDeleted"), nullptr);
    EXPECT_EQ(Gui()->GetEntityByName("LoadingMessage"), second);

    KillLoadingMessage();
    RunFor(700);
    EXPECT_EQ(Gui()->GetEntityByName("LoadingMessage"), nullptr);
    // Looking for the old name alone would pass on a message that was renamed but never removed.
    EXPECT_EQ(Gui()->GetEntityByName("AboutToBeDeleted"), nullptr);
}

TEST_F(HudTextTest, AVirtualKeyEmitterNeedsAnEntity)
{
    EXPECT_EQ(AddEmitVirtualKeyComponent(nullptr, 500014), nullptr);
    Entity* arrow = Gui()->AddEntity(new Entity("TouchLeft"));
    EmitVirtualKeyComponentAdvanced* emitter = AddEmitVirtualKeyComponent(arrow, 500006);
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->GetVar("keycode")->GetUint32(), 500006u);
}

}  // namespace
