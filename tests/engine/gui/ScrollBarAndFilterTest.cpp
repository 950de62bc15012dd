// The scroll bars as they are drawn (thumb length and place, reversed, hidden, pulled in from the
// screen's edge, the horizontal bar) and fade, and the input filters' modes as the input walk
// applies them to an entity and its child.
#include "engine/gui/FilterInputComponent.h"
#include "engine/gui/HorizontalScrollBar.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/ScrollBar.h"
#include "engine/gui/ScrollBarRenderComponent.h"
#include "engine/gui/ScrollComponent.h"

#include "engine/gui/EntityAccessors.h"
#include "engine/util/ScreenUtils.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::render::Pixel;

// A thumb that was not drawn leaves the bar's "clipRect" at this.
constexpr CL_Rect<float> kUntouched(-1.0f, -1.0f, -1.0f, -1.0f);

class ScrollBarTest : public GuiTest {
protected:
    // Caps 6 x 8: 6 x 4 frames for the vertical bar, 3 x 8 for the horizontal one.
    ScrollBarTest() { WriteImage("interface/scroll_bar_caps.hxtex", 6, 8, Solid({255, 255, 255, 255})); }

    Scroll* AddScroll(CL_Vec2<float> pos, CL_Vec2<float> size, bool reverse = false, bool useScrollWidth = false)
    {
        ScrollParams params;
        params.pos = pos;
        params.size = size;
        params.reverseBar = reverse;
        params.useScrollWidth = useScrollWidth;
        auto* scroll = new Scroll(&params);
        Root()->AddEntity(scroll);
        return scroll;
    }
    // The bar's "clipRect" after one drawn frame (kUntouched when it did not draw).
    static CL_Rect<float> Thumb(Entity* bar) { return bar->GetVar("clipRect")->GetRect(); }
    CL_Rect<float> DrawnThumb(Entity* bar)
    {
        bar->GetVar("clipRect")->SetRect(kUntouched);
        RunFrame();
        return Thumb(bar);
    }
};

TEST_F(ScrollBarTest, VerticalThumbShowsHowMuchIsVisibleAndWhere)
{
    Scroll* scroll = AddScroll({20.0f, 10.0f}, {100.0f, 60.0f});
    Scroll* reversed = AddScroll({20.0f, 10.0f}, {60.0f, 60.0f}, true);
    struct Case {
        Scroll* area;
        float range;
        float progress;
        float alpha;
        std::optional<CL_Rect<float>> thumb;
    };
    const Case cases[] = {
        // Content three times the view: a thumb of 20, plus a cap's height beyond each end.
        {scroll, 120.0f, 0.0f, 0.3f, CL_Rect<float>(120.0f, 6.0f, 126.0f, 34.0f)},
        {scroll, 120.0f, 0.5f, 0.3f, CL_Rect<float>(120.0f, 26.0f, 126.0f, 54.0f)},
        // Very long content: never shorter than its two caps.
        {scroll, 6000.0f, 0.0f, 0.3f, CL_Rect<float>(120.0f, 6.0f, 126.0f, 22.0f)},
        // Content no longer than the view: no bar.
        {scroll, 0.0f, 0.0f, 0.3f, std::nullopt},
        {scroll, 120.0f, 0.0f, 0.069f, std::nullopt},
        {scroll, 120.0f, 0.0f, 0.071f, CL_Rect<float>(120.0f, 6.0f, 126.0f, 34.0f)},
        // Reversed: progress 0 at the bottom, 1 at the top.
        {reversed, 120.0f, 0.0f, 0.3f, CL_Rect<float>(80.0f, 46.0f, 86.0f, 74.0f)},
        {reversed, 120.0f, 1.0f, 0.3f, CL_Rect<float>(80.0f, 6.0f, 86.0f, 34.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range << " " << c.progress << " " << c.alpha);
        c.area->GetScrollComponent()->GetVar("boundsRect")->SetRect({0.0f, -c.range, 0.0f, 0.0f});
        SetScrollProgressEntity(c.area, {0.0f, c.progress});
        c.area->GetVar("alpha")->SetFloat(c.alpha);
        ScrollBar* bar = c.area->GetVerticalBar();
        const CL_Rect<float> thumb = DrawnThumb(bar);
        EXPECT_EQ(thumb, c.thumb.value_or(kUntouched));
        if (!c.thumb)
            continue;
        // The middle is filled; the bar entity sits on the thumb.
        EXPECT_NE(At(static_cast<int>(thumb.left) + 3, static_cast<int>((thumb.top + thumb.bottom) / 2)), Pixel{});
        EXPECT_EQ(GetPos2DEntity(bar), CL_Vec2<float>(thumb.left, thumb.top + 8.0f));
        EXPECT_EQ(bar->GetBarSize(), CL_Vec2<float>(6.0f, thumb.bottom - thumb.top));
    }
}

TEST_F(ScrollBarTest, VerticalBarIsPulledInsideTheViewOrTheScreen)
{
    Scroll* inside = AddScroll({20.0f, 10.0f}, {100.0f, 60.0f}, false, true);
    Scroll* atEdge = AddScroll({100.0f, 10.0f}, {100.0f, 60.0f});
    for (Scroll* area : {inside, atEdge})
        area->GetScrollComponent()->GetVar("boundsRect")->SetRect({0.0f, -120.0f, 0.0f, 0.0f});
    RunFrame();
    EXPECT_EQ(Thumb(inside->GetVerticalBar()).left, 108.0f);
    EXPECT_FLOAT_EQ(Thumb(atEdge->GetVerticalBar()).left, 200.0f - MapXFrom1024(8.0f) - 6.0f);
}

TEST_F(ScrollBarTest, HorizontalThumbRunsAlongTheBottomAndCanBeHidden)
{
    Scroll* scroll = AddScroll({20.0f, 10.0f}, {100.0f, 60.0f});
    scroll->GetScrollComponent()->GetVar("boundsRect")->SetRect({-100.0f, 0.0f, 0.0f, 0.0f});
    HorizontalScrollBar* bar = scroll->GetHorizontalBar();
    // Twice the view: a thumb of 50, its middle between the caps 3 wide, 8 high at the bottom.
    EXPECT_EQ(DrawnThumb(bar), CL_Rect<float>(23.0f, 62.0f, 67.0f, 70.0f));
    SetScrollProgressEntity(scroll, {1.0f, 0.0f});
    EXPECT_EQ(DrawnThumb(bar), CL_Rect<float>(73.0f, 62.0f, 117.0f, 70.0f));
    EXPECT_EQ(bar->GetBarSize(), CL_Vec2<float>(44.0f, 8.0f));

    EntityComponent* render = bar->GetComponentByName("ScrollBarRender");
    render->GetVar("disableRender")->SetUint32(1);
    EXPECT_EQ(DrawnThumb(bar), kUntouched);
    // The vertical bar does not listen to it.
    scroll->GetScrollComponent()->GetVar("boundsRect")->SetRect({0.0f, -120.0f, 0.0f, 0.0f});
    scroll->GetVerticalBar()->GetComponentByName("ScrollBarRender")->GetVar("disableRender")->SetUint32(1);
    EXPECT_NE(DrawnThumb(scroll->GetVerticalBar()), kUntouched);
    // No content beyond the view: no thumb, and nothing to hit.
    render->GetVar("disableRender")->SetUint32(0);
    RunFrame();
    EXPECT_EQ(bar->GetBarSize(), CL_Vec2<float>(0.0f, 0.0f));
}

TEST_F(ScrollBarTest, MissingCapsHideTheBarUntilTheyAreBack)
{
    Scroll* scroll = AddScroll({20.0f, 10.0f}, {100.0f, 60.0f});
    scroll->GetScrollComponent()->GetVar("boundsRect")->SetRect({0.0f, -120.0f, 0.0f, 0.0f});
    EntityComponent* render = scroll->GetVerticalBar()->GetComponentByName("ScrollBarRender");
    render->GetVar("fileName")->SetString("interface/missing.hxtex");
    EXPECT_TRUE(Logged("ScrollBarRenderComponent: Can't load scroll bar pieces"));
    EXPECT_EQ(DrawnThumb(scroll->GetVerticalBar()), kUntouched);
    render->GetVar("fileName")->SetString(ScrollBarRenderComponent::kCapsFileName);
    EXPECT_NE(DrawnThumb(scroll->GetVerticalBar()), kUntouched);
}

TEST_F(ScrollBarTest, BarsFadeInWhileTheAreaIsTouched)
{
    Scroll* scroll = AddScroll({20.0f, 10.0f}, {100.0f, 60.0f});
    EXPECT_FLOAT_EQ(scroll->GetVar("alpha")->GetFloat(), 0.3f);
    Press(50.0f, 30.0f);
    Wait(100);
    Wait(1);
    EXPECT_FLOAT_EQ(scroll->GetVar("alpha")->GetFloat(), 0.6f);
    Release(50.0f, 30.0f);
    Wait(500);
    EXPECT_GT(scroll->GetVar("alpha")->GetFloat(), 0.3f);
    Wait(500);
    Wait(1);
    EXPECT_FLOAT_EQ(scroll->GetVar("alpha")->GetFloat(), 0.3f);
}

class FilterInputTest : public GuiTest {
protected:
    // A 50 x 50 entity at (10, 10) with a child, both counting the input they get.
    FilterInputTest()
        : m_entity(Root()->AddEntity(new Entity("filtered"))), m_child(m_entity->AddEntity(new Entity("child")))
    {
        SetPos2DEntity(m_entity, {10.0f, 10.0f});
        SetSize2DEntity(m_entity, {50.0f, 50.0f});
        m_filter = m_entity->AddComponent(std::make_unique<FilterInputComponent>());
        m_filter->GetVar("clipRect")->SetRect({0.0f, 0.0f, 40.0f, 40.0f});
        m_entity->GetVar("clipRect")->SetRect({0.0f, 0.0f, 100.0f, 100.0f});
        m_entityLog = Listen(m_entity->GetFunction("OnInput"));
        m_childLog = Listen(m_child->GetFunction("OnInput"));
    }
    // Who got the event: 0 nobody, 1 the entity only, 2 both (the child alone cannot).
    int Deliver(uint32_t type, float x, float y)
    {
        const size_t entity = m_entityLog->calls.size();
        const size_t child = m_childLog->calls.size();
        Input(type, x, y);
        return static_cast<int>(m_entityLog->calls.size() - entity) + static_cast<int>(m_childLog->calls.size() - child);
    }

    Entity* m_entity;
    Entity* m_child;
    FilterInputComponent* m_filter;
    std::shared_ptr<CallLog> m_entityLog;
    std::shared_ptr<CallLog> m_childLog;
};

TEST_F(FilterInputTest, ModesDecideWhoGetsEachEvent)
{
    constexpr uint32_t start = MESSAGE_TYPE_GUI_CLICK_START;
    constexpr uint32_t end = MESSAGE_TYPE_GUI_CLICK_END;
    constexpr uint32_t move = MESSAGE_TYPE_GUI_CLICK_MOVE;
    constexpr uint32_t key = MESSAGE_TYPE_GUI_CHAR;
    struct Case {
        uint32_t mode;
        uint32_t type;
        float x;
        float y;
        int delivered;
    };
    const Case cases[] = {
        // 0 and 6: pointer events inside the component's "clipRect"; others pass.
        {0, start, 20.0f, 20.0f, 2}, {0, start, 50.0f, 50.0f, 0}, {0, key, 50.0f, 50.0f, 2}, {6, move, 45.0f, 5.0f, 0},
        // 1: presses, moves and the wheel inside the entity; releases always pass.
        {1, start, 30.0f, 30.0f, 2}, {1, start, 70.0f, 30.0f, 0}, {1, end, 70.0f, 30.0f, 2},
        {1, MESSAGE_TYPE_GUI_MOUSEWHEEL, 70.0f, 30.0f, 0},
        {2, start, 30.0f, 30.0f, 0}, {2, key, 0.0f, 0.0f, 0},
        {3, start, 30.0f, 30.0f, 1},
        {4, start, 190.0f, 110.0f, 2},
        // 5: the entity alone, inside the clip or not.
        {5, start, 20.0f, 20.0f, 1}, {5, start, 50.0f, 50.0f, 1},
        {7, end, 70.0f, 30.0f, 0}, {7, key, 70.0f, 30.0f, 2},
        // 8: the clip's size at the entity's position.
        {8, start, 20.0f, 20.0f, 2}, {8, start, 55.0f, 20.0f, 0},
        // 9: presses, releases and the wheel on the entity's "clipRect"; nothing else.
        {9, start, 90.0f, 90.0f, 2}, {9, start, 110.0f, 90.0f, 0}, {9, move, 20.0f, 20.0f, 0}, {9, key, 0.0f, 0.0f, 0},
        // Unknown: everything passes.
        {12, start, 190.0f, 110.0f, 2},
    };
    for (const Case& c : cases) {
        m_filter->GetVar("mode")->SetUint32(c.mode);
        if (c.type == start || c.type == move || c.type == end)
            Release(0.0f, 0.0f);
        EXPECT_EQ(Deliver(c.type, c.x, c.y), c.delivered)
            << "mode " << c.mode << " type " << c.type << " at " << c.x << ", " << c.y;
    }
    EXPECT_TRUE(Logged("ERROR: FilterInputComponent: Unknown mode 12"));
}

TEST_F(FilterInputTest, RemovingTheFilterStopsTheFiltering)
{
    m_filter->GetVar("mode")->SetUint32(2);
    EXPECT_EQ(Deliver(MESSAGE_TYPE_GUI_CLICK_START, 30.0f, 30.0f), 0);
    EXPECT_EQ(m_entity->GetFilterCount(), 1);
    EXPECT_TRUE(m_entity->RemoveComponentByName("FilterInput"));
    EXPECT_EQ(m_entity->GetFilterCount(), 0);
    EXPECT_EQ(Deliver(MESSAGE_TYPE_GUI_CLICK_START, 30.0f, 30.0f), 2);
}

TEST_F(FilterInputTest, ScrollAreaTakesPressesOnItsBarBesideTheView)
{
    WriteImage("interface/scroll_bar_caps.hxtex", 10, 8, Solid({255, 255, 255, 255}));
    ScrollParams params;
    params.size = {150.0f, 100.0f};
    auto* scroll = new Scroll(&params);
    Root()->AddEntity(scroll);
    scroll->GetScrollComponent()->GetVar("boundsRect")->SetRect({0.0f, -100.0f, 0.0f, 0.0f});
    RunFrame();
    ASSERT_EQ(scroll->GetVerticalBar()->GetBarSize().x, 10.0f);
    auto area = Listen(scroll->GetFunction("OnInput"));
    auto content = Listen(scroll->GetScrollChild()->GetFunction("OnInput"));
    Press(155.0f, 50.0f);
    Release(155.0f, 50.0f);
    EXPECT_EQ(area->calls.size(), 2u);
    EXPECT_EQ(content->calls.size(), 2u);
    Press(165.0f, 50.0f);
    Release(165.0f, 50.0f);
    // The press was withheld, the release was not.
    EXPECT_EQ(area->calls.size(), 3u);
    EXPECT_EQ(content->calls.size(), 3u);
}

}  // namespace
