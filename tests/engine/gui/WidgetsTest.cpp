// The slider dragged through the application's input, the composite widgets (checkbox with label,
// slider with captions, scrolling text box), checkbox groups and their limits, the covered screen
// rectangles, the multi-line entry builder and the character counter.
#include "engine/gui/CompositeWidgets.h"
#include "engine/gui/CountCharactersComponent.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/InputAreaBuilder.h"
#include "engine/gui/SliderComponent.h"

#include "engine/core/Alignment.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/InputTextRenderComponent.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/ScrollComponent.h"
#include "engine/gui/TextBoxRenderComponent.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/ScreenUtils.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

namespace {

// Tests below build widgets under the root entity, act on them through touches, setter functions
// or variable writes, and read the outcome back from positions, sizes and variables. The widgets
// load pictures by file name, so both fixtures first write plain ones in this colour. The
// picture's size is what the expected numbers rest on, such as the 20 x 20 knob, not what it
// shows.
const testsupport::PictureColor kWhite{255, 255, 255, 255};

class SliderTest : public GuiTest {
protected:
    // A slider 200 long at (0, 40) with a 20 x 20 knob that claims the touches it gets.
    SliderTest() : m_slider(Root()->AddEntity(new Entity("slider")))
    {
        // The picture has to exist before the knob that names it is created, and its 20 x 20 size
        // decides where a press hits the knob.
        WriteImage("interface/knob.hxtex", 20, 20, Solid(kWhite));
        SetPos2DEntity(m_slider, {0.0f, 40.0f});
        // The height is 0 because the track's width alone sets the knob's range; touches land on
        // the knob, which has a size of its own.
        SetSize2DEntity(m_slider, {200.0f, 0.0f});
        m_component = m_slider->AddComponent(MakeSliderComponent());
        m_knob = CreateOverlayButtonEntity(m_slider, "sliderButton", "interface/knob.hxtex", 0.0f, 0.0f);
        SetButtonStyleEntity(m_knob, 1);
        // The component learns its knob through this variable, so the button must be created
        // first.
        m_component->GetVar("sliderButton")->SetEntity(m_knob);
    }
    float Progress() { return m_component->GetVar("progress")->GetFloat(); }
    float KnobX() { return GetPos2DEntity(m_knob).x; }

    Entity* m_slider;
    SliderComponent* m_component;
    Entity* m_knob;
};

TEST_F(SliderTest, KnobFollowsProgressAndProgressFollowsTheKnob)
{
    // The y of 3 is there to show that neither progress changes nor drags touch the knob's
    // vertical place.
    SetPos2DEntity(m_knob, {0.0f, 3.0f});
    m_component->GetVar("progress")->SetFloat(0.25f);
    // The knob's x is progress times the track length: 0.25 * 200 = 50.
    EXPECT_EQ(GetPos2DEntity(m_knob), CL_Vec2<float>(50.0f, 3.0f));
    // Not clamped on this path.
    m_component->GetVar("progress")->SetFloat(1.5f);
    EXPECT_EQ(KnobX(), 300.0f);
    // Puts the knob back at x = 50, so on screen it covers 50 to 70 across and 43 to 63 down, and
    // the press at (55, 48) hits it.
    m_component->GetVar("progress")->SetFloat(0.25f);

    Press(55.0f, 48.0f);
    Move(85.0f, 60.0f);
    // The pointer went 30 right and 12 down. The knob takes the horizontal part, 50 + 30 = 80, and
    // keeps its y; progress becomes 80 / 200 = 0.4.
    EXPECT_EQ(GetPos2DEntity(m_knob), CL_Vec2<float>(80.0f, 3.0f));
    EXPECT_FLOAT_EQ(Progress(), 0.4f);
    Move(400.0f, 48.0f);
    // A drag, unlike a progress write, is held to the track: 80 + 315 = 395 stops at 200.
    EXPECT_EQ(KnobX(), 200.0f);
    EXPECT_EQ(Progress(), 1.0f);
    Move(-300.0f, 48.0f);
    EXPECT_EQ(KnobX(), 0.0f);
    EXPECT_EQ(Progress(), 0.0f);
    // Steps count from the last pointer position, not from where the knob stopped.
    Move(30.0f, 48.0f);
    // From -300 to 30 is a step of 330, so the knob runs from 0 past the end and stops at 200.
    // Counted from the knob's resting place it would have ended near 30.
    EXPECT_EQ(KnobX(), 200.0f);
    Release(30.0f, 48.0f);

    // A finger the knob does not handle moves nothing.
    Press(150.0f, 100.0f);
    Move(10.0f, 100.0f);
    EXPECT_EQ(KnobX(), 200.0f);
    Release(10.0f, 100.0f);

    // A track of no length: progress 0, never a division by zero.
    SetSize2DEntity(m_slider, {0.0f, 0.0f});
    // The knob still stands at x = 200 from the drag before, so a press at 205 catches it although
    // the track has shrunk to nothing.
    Press(205.0f, 48.0f);
    Move(260.0f, 48.0f);
    EXPECT_EQ(KnobX(), 0.0f);
    EXPECT_EQ(Progress(), 0.0f);
    Release(260.0f, 48.0f);
}

class CompositeTest : public GuiTest {
protected:
    // The checkbox sheet: two 16 x 16 frames side by side.
    CompositeTest() { WriteImage("interface/checkbox.hxtex", 32, 16, Solid(kWhite)); }

    // Index of the frame shown from the sheet: 0 for unchecked, 1 for checked. It is compared next
    // to the "checked" variable so that picture and state cannot drift apart unnoticed.
    static uint32_t FrameX(Entity* box) { return box->GetComponentByName("OverlayRender")->GetVar("frameX")->GetUint32(); }
    static uint32_t Checked(Entity* box) { return box->GetVar("checked")->GetUint32(); }
};

TEST_F(CompositeTest, CheckboxIsASquareWithItsLabelAndTogglesOnPress)
{
    Entity* box = CreateCheckboxEntity(Root(), "box", "Label", 10.0f, 10.0f, true, 0, 1.0f, false);
    EXPECT_EQ(box->GetKindTag(), kEntityKindCheckBox);
    EXPECT_EQ(Checked(box), 1u);
    EXPECT_EQ(FrameX(box), 1u);
    // The box's side is twice the height of a capital W in the label's font, so the layout follows
    // the font rather than the 16-pixel frames of the sheet.
    const float capital = m_app->GetFont(0)->MeasureText("W", 1.0f).y;
    Entity* label = box->GetEntityByName("box_text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetParent(), box);
    // The label starts one box side plus a mapped gap of 8 from the box's left edge, since its
    // position is relative to its parent, the box.
    EXPECT_FLOAT_EQ(GetPos2DEntity(label).x, 2.0f * capital + MapXFrom480(8.0f));
    // The box covers the label too, so touching the label works the box.
    const CL_Vec2<float> labelSize = GetSize2DEntity(label);
    EXPECT_FLOAT_EQ(GetSize2DEntity(box).x, 2.0f * capital + labelSize.x);
    EXPECT_FLOAT_EQ(GetSize2DEntity(box).y, 2.0f * capital + labelSize.y);
    EXPECT_EQ(box->GetVar("touchPadding")->GetRect(), CL_Rect<float>(5.0f, 5.0f, 5.0f, 5.0f));

    Tap(12.0f, 12.0f);
    // The toggle is read after a short wait, not straight after the tap.
    Wait(1);
    EXPECT_EQ(Checked(box), 0u);
    EXPECT_EQ(FrameX(box), 0u);

    // The last argument is true here and false for the first box. With it set, a tap inside the
    // box leaves the state alone, which is why 0 is expected again.
    Entity* plain = CreateCheckboxEntity(Root(), "plain", "Plain", 10.0f, 60.0f, false, 0, 1.0f, true);
    Tap(12.0f, 62.0f);
    Wait(1);
    EXPECT_EQ(Checked(plain), 0u);
}

TEST_F(CompositeTest, CheckboxGroupsKeepTheirLimits)
{
    Entity* group = Root()->AddEntity(new Entity("group"));
    // The limits are plain variables on the parent entity, and the boxes are counted among that
    // parent's children. The loop below starts with two of three boxes checked, exactly at the
    // maximum.
    group->GetVar("max_checks")->SetUint32(2);
    group->GetVar("min_checks")->SetUint32(1);
    Entity* boxes[3];
    for (int i = 0; i < 3; ++i)
        boxes[i] = CreateCheckboxEntity(group, "input_checkbox|" + std::to_string(i), "", 0.0f, 20.0f * static_cast<float>(i),
                                        i < 2, 0, 1.0f, false);
    // Two of two checked: a third is refused, but still bobs.
    SetCheckboxEntity(boxes[2], true, true);
    EXPECT_EQ(Checked(boxes[2]), 0u);
    EXPECT_NE(boxes[2]->GetComponentByName("ic_bob"), nullptr);
    // Two checked: one may go; the last one may not.
    SetCheckboxEntity(boxes[0], false, false);
    // Going from two checked to one still meets the minimum of 1; the next call would go from one
    // to none and is refused.
    EXPECT_EQ(Checked(boxes[0]), 0u);
    SetCheckboxEntity(boxes[1], false, false);
    EXPECT_EQ(Checked(boxes[1]), 1u);
    SetCheckboxEntity(boxes[2], true, false);
    // Box 1 alone is checked at this point, so box 2 brings the count to two, which the maximum of
    // 2 allows. The frame must change along with the state.
    EXPECT_EQ(Checked(boxes[2]), 1u);
    EXPECT_EQ(FrameX(boxes[2]), 1u);

    // 0 is no limit, and a box without a parent has none.
    group->GetVar("max_checks")->SetUint32(0);
    // This makes three checked boxes, which the former maximum of 2 would have refused.
    SetCheckboxEntity(boxes[0], true, false);
    EXPECT_EQ(Checked(boxes[0]), 1u);
    Entity* loose = CreateCheckboxEntity(nullptr, "input_checkbox|loose", "", 0.0f, 0.0f, false, 0, 1.0f, false);
    SetCheckboxEntity(loose, true, false);
    EXPECT_EQ(Checked(loose), 1u);
    // Created without a parent, this box belongs to no entity tree, so the test has to delete it
    // itself.
    delete loose;

    // A check icon shows its state by its transparency.
    Entity* icon = CreateOverlayEntity(group, "input_checkicon|star", "interface/checkbox.hxtex", 0.0f, 80.0f);
    SetCheckboxEntity(icon, false, false);
    EXPECT_FLOAT_EQ(icon->GetVar("alpha")->GetFloat(), 0.3f);
    SetCheckboxEntity(icon, true, false);
    EXPECT_FLOAT_EQ(icon->GetVar("alpha")->GetFloat(), 1.0f);
}

TEST_F(CompositeTest, MissingCheckboxImageIsReportedAndTheBoxStillMade)
{
    // Undoes what the fixture's constructor wrote, so the checkbox is created with its picture
    // absent. Creation must log the error and still return an entity, so callers get something to
    // place.
    std::filesystem::remove(m_program.File("interface/checkbox.hxtex"));
    EXPECT_NE(CreateCheckboxEntity(Root(), "box", "Label", 0.0f, 0.0f, false, 0, 1.0f, false), nullptr);
    EXPECT_TRUE(Logged("ERROR: Um, the couldn't be loaded.  Rebuild resources?  Filename is hardcoded to be "
                       "interface/checkbox.hxtex right now."));
}

TEST_F(CompositeTest, SliderWithCaptionsIsNamedAndLaidOutAroundItsKnob)
{
    WriteImage("interface/knob.hxtex", 20, 20, Solid(kWhite));
    SliderComponent* slider =
        CreateSliderEntity(Root(), 20.0f, 80.0f, 160.0f, "interface/knob.hxtex", "Low", "Mid", "High", "", 0, "", "");
    ASSERT_NE(slider, nullptr);
    Entity* entity = slider->GetParent();
    EXPECT_EQ(entity->GetName(), "SliderEnt");
    // The captions and the background carry the slider entity's name as a prefix. Later code finds
    // them by these joined names, so renaming a part breaks repositioning.
    for (const char* name : {"SliderEntsliderBackground", "SliderEnttxt1", "SliderEnttxt2", "SliderEnttxt3"})
        EXPECT_NE(Root()->GetEntityByName(name), nullptr) << name;
    Entity* knob = entity->GetEntityByName("sliderButton");
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(slider->GetVar("sliderButton")->GetEntity(), knob);
    EXPECT_EQ(GetAlignmentEntity(knob), kAlignCenter);
    // A small screen: the knob at 0.7, silent, reacting on press.
    EXPECT_EQ(GetScale2DEntity(knob), CL_Vec2<float>(0.7f, 0.7f));
    EXPECT_EQ(knob->GetComponentByName("Button2D")->GetVar("onClickAudioFile")->GetString(), "");
    EXPECT_EQ(knob->GetComponentByName("Button2D")->GetVar("buttonStyle")->GetUint32(), 1u);
    // The 20-pixel knob at scale 0.7 is 14 wide, so half is 7.
    const float half = 14.0f * 0.5f;
    // The track is moved in by a quarter of the knob, 20 + 3.5 = 23.5, and shortened by half a
    // knob, 160 - 7 = 153. That leaves 3.5 free at both ends for the centred knob.
    EXPECT_EQ(GetPos2DEntity(entity), CL_Vec2<float>(20.0f + half * 0.5f, 80.0f));
    EXPECT_EQ(GetSize2DEntity(entity), CL_Vec2<float>(160.0f - half, 0.0f));
    EXPECT_EQ(GetAlignmentEntity(Root()->GetEntityByName("SliderEnttxt2")), kAlignTopCenter);
    EXPECT_EQ(GetAlignmentEntity(Root()->GetEntityByName("SliderEnttxt3")), kAlignTopRight);
    // The captions sit above the track by one 16-high text line plus a gap that depends on the
    // screen size.
    const float captionY = 80.0f - (16.0f + ScaleForLargeScreen(15.0f));
    EXPECT_EQ(GetPos2DEntity(Root()->GetEntityByName("SliderEnttxt1")), CL_Vec2<float>(20.0f, captionY));

    // Moving the slider must carry its separate parts along. With the full width of 160 the
    // captions go to the left end, 40, the middle, 40 + 80 = 120, and the right end, 40 + 160 =
    // 200, while the track keeps its inset of 3.5.
    SetSliderPositionEntity(entity, 40.0f);
    EXPECT_EQ(GetPos2DEntity(Root()->GetEntityByName("SliderEntsliderBackground")).x, 40.0f);
    EXPECT_EQ(GetPos2DEntity(Root()->GetEntityByName("SliderEnttxt1")).x, 40.0f);
    EXPECT_EQ(GetPos2DEntity(Root()->GetEntityByName("SliderEnttxt2")).x, 120.0f);
    EXPECT_EQ(GetPos2DEntity(Root()->GetEntityByName("SliderEnttxt3")).x, 200.0f);
    EXPECT_EQ(GetPos2DEntity(entity).x, 40.0f + 0.25f * 14.0f);

    // A slider without a parent is refused with null instead of being built loose.
    EXPECT_EQ(CreateSliderEntity(nullptr, 0.0f, 0.0f, 10.0f, "", "", "", "", "", 0, "", "x"), nullptr);
}

TEST_F(CompositeTest, ScrollingTextBoxScrollsThroughItsText)
{
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "line " + std::to_string(i) + "\n";
    Entity* box = CreateScrollingTextBoxEntity(Root(), "story", {10.0f, 10.0f}, {150.0f, 80.0f}, text, 1.0f, 0);
    ASSERT_NE(box, nullptr);
    // The text box lies two levels below the scroll: the scroll holds a scroll child, and that
    // child holds the box. The function returns the inner box, so callers climb up to reach the
    // scroll.
    auto* scroll = dynamic_cast<Scroll*>(box->GetParent()->GetParent());
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(box->GetParent(), scroll->GetScrollChild());
    EXPECT_EQ(GetSize2DEntity(scroll), CL_Vec2<float>(150.0f, 80.0f));
    EXPECT_EQ(scroll->GetScrollComponent()->GetVar("fingerTracking")->GetUint32(), 1u);
    // The box is slightly narrower than the view, by a margin of 2 mapped to the screen size.
    EXPECT_FLOAT_EQ(GetSize2DEntity(box).x, 150.0f - MapFrom480x320(2.0f, 10.0f).x);
    // The limits follow the text once it is laid out.
    Wait(1);
    // Twelve lines of 16 make 192, so the view of 80 may scroll up to 80 - 192 = -112. The newline
    // after the last line adds no thirteenth line.
    EXPECT_EQ(scroll->GetBoundsRect(), CL_Rect<float>(0.0f, 80.0f - 12.0f * 16.0f, 0.0f, 0.0f));
    // And again when it changes.
    box->GetComponentByName("TextBoxRender")->GetVar("text")->SetString("short");
    // Text shorter than the view gives a positive limit, 80 - 16 = 64; it is not cut to 0.
    EXPECT_EQ(scroll->GetBoundsRect().top, 80.0f - 16.0f);

    EXPECT_EQ(CreateScrollingTextBoxEntity(nullptr, "x", {}, {10.0f, 10.0f}, "", 1.0f, 0), nullptr);
}

TEST_F(CompositeTest, CoveredRectanglesOfVisibleGuiAndOfMenuPanels)
{
    Entity* shown = CreateRectEntity(Root(), CL_Vec2<float>(10.0f, 10.0f), CL_Vec2<float>(20.0f, 20.0f), 0xFFFFFFFF);
    shown->GetVar("visible")->SetUint32(1);
    Entity* hidden = CreateRectEntity(Root(), CL_Vec2<float>(40.0f, 10.0f), CL_Vec2<float>(20.0f, 20.0f), 0xFFFFFFFF);
    hidden->GetVar("visible")->SetUint32(0);
    Entity* menu = CreateRectEntity(Root(), CL_Vec2<float>(70.0f, 10.0f), CL_Vec2<float>(20.0f, 20.0f), 0xFFFFFFFF);
    // The name makes this rectangle count although its "visible" is 0, whereas the hidden one
    // above, with another name, is left out.
    menu->SetName("GameMenu");
    menu->GetVar("visible")->SetUint32(0);
    // Without a "visible" of its own a plain entity does not count.
    CreateRectEntity(Root(), CL_Vec2<float>(100.0f, 10.0f), CL_Vec2<float>(20.0f, 20.0f), 0xFFFFFFFF);
    RunFrame();
    std::vector<CL_Rect<float>> rects;
    GetVisibleGUIRectsEntity(Root(), &rects);
    // Rectangles are left, top, right, bottom, so position 10 and size 20 give 10 to 30. The list
    // is compared in order, which follows the order of the children.
    EXPECT_EQ(rects, (std::vector<CL_Rect<float>>{{10.0f, 10.0f, 30.0f, 30.0f}, {70.0f, 10.0f, 90.0f, 30.0f}}));
}

TEST_F(CompositeTest, MultiLineEntryBuilderSizesFramesAndScrollsItsEntry)
{
    InputAreaBuilder builder;
    // The height passed is 0 because the builder works it out from the line count, 3 here, and
    // "<CR>" in the starting text becomes a line break.
    builder.Create(Root(), "multi_input_string|note", {20.0f, 10.0f}, {150.0f, 0.0f}, 500, 3, "ab<CR>cd");
    Entity* entry = builder.GetEntity();
    ASSERT_NE(entry, nullptr);
    EntityComponent* area = entry->GetComponentByName("InputAreaRender");
    // The line height is taken with the entry's own font and scale, whatever the builder chose, so
    // the expected sizes hold for other fonts too.
    const float line = m_app->GetFont(area->GetVar("font")->GetUint32())->GetLineHeight(GetScale2DEntity(entry).x);
    // The entry sits 10 in from the requested (20, 10) on both axes, leaving room for the frame.
    EXPECT_EQ(GetPos2DEntity(entry), CL_Vec2<float>(30.0f, 20.0f));
    EXPECT_EQ(GetSize2DEntity(entry), CL_Vec2<float>(150.0f, 3.0f * line));
    EXPECT_FLOAT_EQ(area->GetVar("lineHeight")->GetFloat(), line);
    EXPECT_EQ(area->GetVar("text")->GetString(), "ab\ncd");
    EXPECT_EQ(area->GetVar("inputLengthMax")->GetUint32(), 500u);
    EXPECT_EQ(area->GetVar("filtering")->GetUint32(), 1u);

    // Size comes before position here, the reverse of Create. The frame starts at the requested
    // point and is 20 larger than the entry each way, which gives a border of 10 all round.
    builder.AddBackground("note_bg", {150.0f, 0.0f}, {20.0f, 10.0f});
    Entity* frame = Root()->GetEntityByName("note_bg");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(GetPos2DEntity(frame), CL_Vec2<float>(20.0f, 10.0f));
    EXPECT_EQ(GetSize2DEntity(frame), CL_Vec2<float>(170.0f, 3.0f * line + 20.0f));
    EXPECT_EQ(frame->GetComponentByName("RectRender")->GetVar("bmpBorderFileName")->GetString(), "game/gui_box_white.hxtex");
    // The frame is created after the entry, yet the entry must end up last among the children,
    // with the frame before it.
    EXPECT_EQ(Root()->GetChildren().back(), entry);
    EXPECT_EQ(area->GetVar("borderColor")->GetUint32(), 0u);

    builder.MakeScrollable({150.0f, 0.0f});
    auto* scroll = dynamic_cast<Scroll*>(entry->GetParent()->GetParent());
    ASSERT_NE(scroll, nullptr);
    // The scroll takes over the entry's place on screen, and the entry moves to (0, 0) inside it;
    // keeping its old offset would shift it twice.
    EXPECT_EQ(GetPos2DEntity(scroll), CL_Vec2<float>(30.0f, 20.0f));
    EXPECT_EQ(GetSize2DEntity(scroll), CL_Vec2<float>(170.0f, 3.0f * line));
    EXPECT_EQ(GetPos2DEntity(entry), CL_Vec2<float>(0.0f, 0.0f));
    // Truncation has to be off, or text beyond the three visible lines would be cut instead of
    // scrolled.
    EXPECT_EQ(area->GetVar("truncateTextIfNeeded")->GetUint32(), 0u);
    // Six lines: the entry grows and the view goes to its last line.
    area->GetVar("text")->SetString("1\n2\n3\n4\n5\n6");
    EXPECT_FLOAT_EQ(GetSize2DEntity(entry).y, 6.0f * line);
    // Six lines in a view of three leave three above it, hence -3 lines and a progress of 1.
    EXPECT_FLOAT_EQ(scroll->GetScrollComponent()->GetScrollPosition().y, -3.0f * line);
    EXPECT_FLOAT_EQ(GetScrollProgressEntity(scroll).y, 1.0f);

    InputAreaBuilder failed;
    // With no parent nothing is created, and the later calls on the same builder must pass quietly
    // without an entry.
    failed.Create(nullptr, "none", {}, {10.0f, 0.0f}, 10, 1, "");
    failed.AddBackground("none_bg", {10.0f, 0.0f}, {});
    failed.MakeScrollable({10.0f, 0.0f});
    EXPECT_EQ(failed.GetEntity(), nullptr);
}

TEST_F(CompositeTest, CounterShowsTheEntrysFillInBytes)
{
    Entity* counter = Root()->AddEntity(new Entity("counter"));
    Entity* label = counter->AddEntity(new Entity("label"));
    EntityComponent* labelBox = label->AddComponent(MakeTextBoxRenderComponent());
    auto* count = counter->AddComponent(MakeCountCharactersComponent());
    Entity* entry = CreateInputTextEntity(Root(), "entry", 0.0f, 0.0f, "");
    EntityComponent* field = entry->GetComponentByName("InputTextRender");
    field->GetVar("inputLengthMax")->SetUint32(120);
    field->GetVar("text")->SetString("seven!!");
    // Reads the label anew at each call, so each check sees the text as it stands then.
    const auto text = [&] { return labelBox->GetVar("text")->GetString(); };

    count->GetVar("inputName")->SetString("nobody");
    // A name that matches no entry is accepted and leaves the label as it was.
    EXPECT_EQ(text(), "");
    count->GetVar("inputName")->SetString("entry");
    EXPECT_EQ(text(), "007/120");
    field->GetVar("text")->SetString("\xC3\xA9");
    // One accented letter in UTF-8 takes two bytes, and the count is of bytes, so it shows 002.
    EXPECT_EQ(text(), "002/120");
    // A new maximum shows with the next text change.
    field->GetVar("inputLengthMax")->SetUint32(2000);
    EXPECT_EQ(text(), "002/120");
    field->GetVar("text")->SetString(std::string(1500, 'x'));
    // Three digits are a minimum width filled with zeros, not a limit: four-digit numbers appear
    // whole.
    EXPECT_EQ(text(), "1500/2000");

    // A second entry: both refresh the label, with the newest entry's numbers, until it is gone.
    Entity* other = CreateInputTextEntity(Root(), "other", 0.0f, 40.0f, "");
    other->GetComponentByName("InputTextRender")->GetVar("inputLengthMax")->SetUint32(0);
    count->GetVar("inputName")->SetString("other");
    EXPECT_EQ(text(), "000/000");
    field->GetVar("text")->SetString("y");
    // The first entry now holds one byte of 2000, but the label keeps showing the entry named
    // last, which is empty with a maximum of 0.
    EXPECT_EQ(text(), "000/000");
    Root()->RemoveEntityByAddress(other);
    field->GetVar("text")->SetString("yy");
    // After the named entry is gone, a change in the first one no longer rewrites the label; its
    // own numbers would have read 002/2000.
    EXPECT_EQ(text(), "000/000");
}

}  // namespace
