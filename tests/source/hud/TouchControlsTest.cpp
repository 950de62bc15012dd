// The touch controls of a world entered with the "touch" setting against the loopback server: the
// five buttons on the inventory panel's top edge beside it, the wide jump bar that "addJump"
// switches, the bottom line they keep while the panel is pushed below the screen, hiding and showing
// with the menus, and the brightened held button.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/InventorySliding.h"
#include "source/hud/TouchControls.h"
#include "tests/source/hud/HudSessionTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float kTouchScreenH = 768.0f;
constexpr float kTouchPanelY = 500.0f;

// The session draws nothing, so the buttons' pictures do not load and each has no size: a button's
// place is the point its alignment names.
class TouchControlsTest : public HudSessionTest {
protected:
    void EnterWorldWithTouch(uint32_t addJump)
    {
        m_app->GetVar("touch")->SetUint32(1);
        m_app->GetVar("addJump")->SetUint32(addJump);
        // The panel rests well above the screen's bottom, so that its top edge is not the bottom line.
        m_app->GetVar("defaultInventoryHeight")->SetFloat(kTouchPanelY);
        EnterWorld("proto=150", {});
        RunFor(600);
        ASSERT_NE(Find("TouchControlsBG"), nullptr);
    }
    Entity* Button(const char* name) { return Find("TouchControlsBG")->GetEntityByName(name); }
    CL_Vec2<float> Place(const char* name) { return GetPos2DEntity(Button(name)); }
    static float Alpha(Entity* entity) { return entity->GetVar("alpha")->GetFloat(); }
    static bool KeyDisabled(Entity* entity)
    {
        return entity->GetComponentByName("EmitVirtualKey")->GetVar("disabled")->GetUint32() != 0;
    }
};

TEST_F(TouchControlsTest, ADesktopWithoutTheSettingHasNone)
{
    EnterWorld("proto=150", {});
    EXPECT_EQ(Find("TouchControlsBG"), nullptr);
    // The operations find nothing to act on.
    SetTouchControlsVisible(true);
    LayoutTouchControls();
    HighlightTouchControl(500014, true, "");
}

TEST_F(TouchControlsTest, TheButtonsStandOnThePanelsTopEdgeBesideIt)
{
    EnterWorldWithTouch(1);
    Entity* bg = Find("TouchControlsBG");
    EXPECT_EQ(bg->GetParent(), Find("GameMenu"));
    EXPECT_EQ(Find("GameMenu")->GetChildren().front(), bg);
    const InventoryLayout& layout = GetInventoryLayout();
    const float margin = MapXFrom1024(30.0f);
    const float panelLeft = (GetScreenWidthF() - layout.toolBarWidth) * 0.5f;
    const float panelRight = panelLeft + layout.toolBarWidth;
    // The arrows keep one margin from the screen's edge and from the panel; the jump and punch
    // buttons stand right of the panel, jump first.
    EXPECT_FLOAT_EQ(Place("TouchLeft").x, margin);
    EXPECT_FLOAT_EQ(Place("TouchRight").x, panelLeft - margin);
    EXPECT_FLOAT_EQ(layout.touchArrowSize, (panelLeft - margin) * 0.5f - margin);
    EXPECT_LT(panelRight, Place("JumpButton").x);
    EXPECT_LT(Place("JumpButton").x, Place("PunchButton").x);
    EXPECT_LT(Place("PunchButton").x, GetScreenWidthF());

    ASSERT_FLOAT_EQ(GetPos2DEntity(Find("ItemsParent")).y, kTouchPanelY);
    const float base = kTouchPanelY + GetSize2DEntity(Find("ToolSelectMenu")).y;
    for (const char* name : {"TouchLeft", "TouchRight", "JumpButton", "PunchButton", "JumpWideButton"})
        EXPECT_FLOAT_EQ(Place(name).y, base) << name;
    EXPECT_FLOAT_EQ(Alpha(bg), 0.5f);

    // A menu pushes the panel below the screen and hides the controls; they keep the bottom line.
    HideInventoryAndConsole(false, false, false, true);
    RunFor(600);
    EXPECT_FLOAT_EQ(Place("TouchLeft").y, kTouchScreenH);
    EXPECT_FLOAT_EQ(Alpha(Button("TouchLeft")), 0.0f);
    EXPECT_TRUE(KeyDisabled(Button("PunchButton")));
    RestoreInventoryAndConsole(false, false, true, false);
    RunFor(600);
    EXPECT_FLOAT_EQ(Place("TouchLeft").y, base);
    EXPECT_FLOAT_EQ(Alpha(Button("TouchLeft")), 0.5f);
    EXPECT_FALSE(KeyDisabled(Button("PunchButton")));
}

TEST_F(TouchControlsTest, TheInterfaceOffsetsMoveTheButtonsInFromTheScreensSides)
{
    EnterWorldWithTouch(1);
    const InventoryLayout& layout = GetInventoryLayout();
    const float margin = MapXFrom1024(30.0f);
    const float unit = 0.05f * GetScreenWidthF();
    const float panelLeft = (GetScreenWidthF() - layout.toolBarWidth) * 0.5f;
    const float panelRight = panelLeft + layout.toolBarWidth;
    const float y = Place("JumpButton").y;
    const struct {
        uint32_t left;
        uint32_t right;
    } cases[] = {{1, 0}, {2, 1}, {0, 2}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.right);
        m_app->SetLeftUIOffset(c.left);
        m_app->SetRightUIOffset(c.right);
        const float L = unit * static_cast<float>(c.left);
        const float R = -unit * static_cast<float>(c.right);
        const float arrow = (panelLeft - margin - L) * 0.5f - margin;
        EXPECT_FLOAT_EQ(layout.touchArrowSize, arrow);
        EXPECT_FLOAT_EQ(Place("TouchLeft").x, margin + L + 0.5f * GetSize2DEntity(Button("TouchLeft")).x);
        EXPECT_FLOAT_EQ(Place("TouchRight").x, panelLeft - margin - 0.5f * GetSize2DEntity(Button("TouchRight")).x);
        EXPECT_FLOAT_EQ(Place("JumpWideButton").x, (panelLeft + L) * 0.5f);
        const float s = GetScreenWidthF() - panelRight + R;
        EXPECT_FLOAT_EQ(Place("JumpButton").x, s / 2.0f + panelRight - s / 4.0f);
        EXPECT_FLOAT_EQ(Place("PunchButton").x, s / 2.0f + panelRight + s / 4.0f);
        // The rows stay on the panel's edge.
        EXPECT_FLOAT_EQ(Place("JumpButton").y, y);
    }
}

TEST_F(TouchControlsTest, AddJumpSwitchesTheWideBarAndTheArrowsReach)
{
    EnterWorldWithTouch(0);
    const float arrow = GetInventoryLayout().touchArrowSize;
    const struct {
        uint32_t addJump;
        bool wideShown;
        float reachAbove;
    } cases[] = {{0, false, 0.1f}, {1, true, 0.5f}, {0, false, 0.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.addJump);
        m_app->GetVar("addJump")->SetUint32(c.addJump);
        ApplyJumpButtonSetting();
        Entity* wide = Button("JumpWideButton");
        EXPECT_EQ(wide->GetVar("visible")->GetUint32() != 0, c.wideShown);
        EXPECT_EQ(KeyDisabled(wide), !c.wideShown);
        for (const char* name : {"TouchLeft", "TouchRight"})
            EXPECT_FLOAT_EQ(Button(name)->GetVar("touchPadding")->GetRect().top, arrow * c.reachAbove) << name;
        // The two arrows share the gap between them.
        const float gap = (Place("TouchRight").x - Place("TouchLeft").x) * 0.5f;
        EXPECT_FLOAT_EQ(Button("TouchLeft")->GetVar("touchPadding")->GetRect().right, gap);
        EXPECT_FLOAT_EQ(Button("TouchRight")->GetVar("touchPadding")->GetRect().left, gap);
    }
}

TEST_F(TouchControlsTest, AHeldKeyBrightensItsButton)
{
    EnterWorldWithTouch(1);
    HighlightTouchControl(500014, true, "");
    EXPECT_FLOAT_EQ(Alpha(Button("PunchButton")), 0.9f);
    HighlightTouchControl(500014, false, "");
    EXPECT_FLOAT_EQ(Alpha(Button("PunchButton")), 0.5f);

    // The jump key from the wide bar leaves the jump button alone; without a source both light up.
    HighlightTouchControl(500056, true, "JumpWideButton");
    EXPECT_FLOAT_EQ(Alpha(Button("JumpWideButton")), 0.9f);
    EXPECT_FLOAT_EQ(Alpha(Button("JumpButton")), 0.5f);
    HighlightTouchControl(500056, true, "");
    EXPECT_FLOAT_EQ(Alpha(Button("JumpButton")), 0.9f);
    // Other keys change nothing.
    HighlightTouchControl(500099, true, "");
    EXPECT_FLOAT_EQ(Alpha(Button("TouchLeft")), 0.5f);
}

}  // namespace
