// The ready-made widgets and the builders that dress them up: what each creates, in which order,
// with which kind tag, and what the builder operations change (also after a failed create).
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/ButtonBuilder.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/InputTextBuilder.h"
#include "engine/gui/LabelBuilder.h"
#include "engine/gui/TextBoxBuilder.h"

#include "engine/gui/EntityAccessors.h"
#include "engine/input/KeyTranslation.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

namespace {

// The callbacks are plain functions with no object to write to, so what they see is kept in
// globals.
int g_selectedCount = 0;
std::vector<uint32_t> g_capturedKeys;

void CountSelection(VariantList*)
{
    ++g_selectedCount;
}

// Keeps every reported key in order, so a test can check both how many captures came and their
// values.
void NoteCapture(Variant* key)
{
    g_capturedKeys.push_back(key->GetUint32());
}

class CreationTest : public GuiTest {
protected:
    CreationTest()
    {
        // Globals outlast the fixture, so without this reset one test's selections and keys would
        // be counted in the next.
        g_selectedCount = 0;
        g_capturedKeys.clear();
        WriteImage("interface/icon.hxtex", 40, 40, Solid({255, 255, 255, 255}));
    }
};

TEST_F(CreationTest, WidgetsAreLastChildrenWithTheirComponentsAndKinds)
{
    Entity* panel = Root()->AddEntity(new Entity("panel"));
    // With a child already present, being last in the list differs from being first, so the check
    // on the icon means something.
    panel->AddEntity(new Entity("first"));
    Entity* icon = CreateOverlayEntity(panel, "icon", "interface/icon.hxtex", 5.0f, 6.0f);
    EXPECT_EQ(panel->GetChildren().back(), icon);
    // No size was passed; the 40 by 40 comes from the image written by the fixture.
    EXPECT_EQ(GetSize2DEntity(icon), CL_Vec2<float>(40.0f, 40.0f));
    EXPECT_EQ(GetPos2DEntity(icon), CL_Vec2<float>(5.0f, 6.0f));

    // The widgets are created while the table is being filled, each one as a child of the panel.
    // Components are listed in the order in which they must have been added. The input field has
    // kind 0 although it has a touch handler like the buttons.
    const struct {
        Entity* entity;
        std::vector<std::string> components;
        int32_t kind;
    } widgets[] = {
        {icon, {"OverlayRender"}, 0},
        {CreateOverlayButtonEntity(panel, "iconButton", "interface/icon.hxtex", 0.0f, 0.0f),
         {"OverlayRender", "TouchHandler", "Button2D"},
         6},
        {CreateTextLabelEntity(panel, "label", 0.0f, 0.0f, "A"), {"TextRender"}, 0},
        {CreateTextButtonEntity(panel, "button", 0.0f, 0.0f, "A", true), {"TextRender", "TouchHandler", "Button2D", "UnderlineRender"}, 1},
        {CreateTextButtonEntity(panel, "plainButton", 0.0f, 0.0f, "A"), {"TextRender", "TouchHandler", "Button2D"}, 1},
        {CreateTextBoxEntity(panel, "box", {0.0f, 0.0f}, {80.0f, 50.0f}, "A"), {"TextBoxRender"}, 4},
        {CreateInputTextEntity(panel, "entry", 0.0f, 0.0f, ""), {"InputTextRender", "TouchHandler"}, 0},
        {CreateRectEntity(panel, CL_Vec2<float>(0.0f, 0.0f), CL_Vec2<float>(1.0f, 1.0f), kColorWhite), {"RectRender"}, 0},
    };
    for (const auto& widget : widgets) {
        // The names are compared as one list, so a component that is missing, extra or out of
        // order fails.
        std::vector<std::string> names;
        for (EntityComponent* component : widget.entity->GetComponents())
            names.push_back(component->GetName());
        EXPECT_EQ(names, widget.components) << widget.entity->GetName();
        EXPECT_EQ(widget.entity->GetKindTag(), widget.kind) << widget.entity->GetName();
        EXPECT_EQ(widget.entity->GetParent(), panel);
    }
    // The touch handler came first, so the button keeps its default padding.
    EXPECT_EQ(widgets[1].entity->GetVar("touchPadding")->GetRect(), CL_Rect<float>(20.0f, 5.0f, 20.0f, 15.0f));
}

TEST_F(CreationTest, ShapesAndSizesOfTheRectangleBoxAndEntry)
{
    Entity* rect = CreateRectEntity(Root(), CL_Vec2<float>(10.0f, 20.0f), CL_Vec2<float>(30.0f, 40.0f), 0x336699FFu);
    EXPECT_EQ(rect->GetName(), "");
    EXPECT_EQ(GetPos2DEntity(rect), CL_Vec2<float>(10.0f, 20.0f));
    EXPECT_EQ(GetSize2DEntity(rect), CL_Vec2<float>(30.0f, 40.0f));
    EXPECT_EQ(rect->GetVar("color")->GetUint32(), 0x336699FFu);
    EXPECT_EQ(rect->GetComponentByName("RectRender")->GetVar("visualStyle")->GetUint32(), 0u);
    // This overload takes a rectangle, and its last argument is the visual style, which was 0
    // above where none was given.
    Entity* outlined = CreateRectEntity(Root(), CL_Rect<float>(0.0f, 0.0f, 5.0f, 5.0f), kColorWhite, 2);
    EXPECT_EQ(outlined->GetComponentByName("RectRender")->GetVar("visualStyle")->GetUint32(), 2u);

    // The height of 200 is not kept: the text, wrapped at a width of 40, sets it.
    Entity* box = CreateTextBoxEntity(Root(), "box", {5.0f, 5.0f}, {40.0f, 200.0f}, "AAA BBB", 1.0f, 5);
    // The width was in place before the text: two lines, and the height follows them.
    EXPECT_EQ(GetSize2DEntity(box), CL_Vec2<float>(40.0f, 2.0f * M::kLineHeight));
    EXPECT_EQ(box->GetComponentByName("TextBoxRender")->GetVar("textAlignment")->GetUint32(), 5u);
    // Counted beforehand to show that the refused call leaves nothing behind under Root(). A text
    // box needs a parent, whereas the label below may be created without one.
    const size_t children = Root()->GetChildren().size();
    EXPECT_EQ(CreateTextBoxEntity(nullptr, "box", {0.0f, 0.0f}, {1.0f, 1.0f}, "A"), nullptr);
    EXPECT_EQ(Root()->GetChildren().size(), children);

    // Without a size the field is ten line heights wide and one line plus 20 high, which is 160 by
    // 36 for a line of 16.
    EXPECT_EQ(GetSize2DEntity(CreateInputTextEntity(Root(), "a", 0.0f, 0.0f, "")),
              CL_Vec2<float>(10.0f * M::kLineHeight, M::kLineHeight + 20.0f));
    // A height of 0 stands for the default, so the given width of 120 goes with the same 36.
    EXPECT_EQ(GetSize2DEntity(CreateInputTextEntity(Root(), "b", 0.0f, 0.0f, "", 120.0f, 0.0f)),
              CL_Vec2<float>(120.0f, M::kLineHeight + 20.0f));
    // Free entities belong to the caller.
    std::unique_ptr<Entity> free(CreateTextLabelEntity(nullptr, "free", 0.0f, 0.0f, "A"));
    EXPECT_EQ(free->GetParent(), nullptr);
}

TEST_F(CreationTest, BackgroundBoxesSitBehindTheirEntity)
{
    Entity* panel = Root()->AddEntity(new Entity("panel"));
    panel->AddEntity(new Entity("before"));
    Entity* label = CreateTextLabelEntity(panel, "Quit", 50.0f, 40.0f, "Quit");
    // A fixed size keeps the numbers below independent of the text. Its height of 10 is less than
    // a line, which brings the minimum of 16 into play.
    SetSize2DEntity(label, {30.0f, 10.0f});
    Entity* box = AddBGRectBehindEntity(label, 0xCCB887FFu, 0x112233FFu, 10.0f, true, 1.0f, 0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetName(), "BGRectQuit");
    // The box goes in front of the whole child list, ahead of "before" too, not just ahead of its
    // label.
    EXPECT_EQ(panel->GetChildren().front(), box);
    // At least a line high (16), then 10 more left and right, 6 above and 12 below.
    EXPECT_EQ(GetPos2DEntity(box), CL_Vec2<float>(40.0f, 34.0f));
    // Width is 30 + 10 + 10 = 50 and height 16 + 6 + 12 = 34.
    EXPECT_EQ(GetSize2DEntity(box), CL_Vec2<float>(50.0f, 34.0f));
    EntityComponent* rect = box->GetComponentByName("RectRender");
    EXPECT_EQ(rect->GetVar("bmpBorderFileName")->GetString(), "game/gui_box_upwhite.hxtex");
    EXPECT_EQ(rect->GetVar("borderColor")->GetUint32(), 0x112233FFu);
    EXPECT_EQ(box->GetVar("color")->GetUint32(), 0xCCB887FFu);

    // Centred at (12, 40), the box would start at 12 - 15 - 10 = -13, but it is held at x = 5. The
    // top is 40 - 8 - 6 = 26, taken from half the line height and not half the label's 10.
    label->GetVar("alignment")->SetUint32(1);
    SetPos2DEntity(label, {12.0f, 40.0f});
    // The fifth argument picks the border image: true gave the "upwhite" one above, false gives
    // the plain white one.
    Entity* second = AddBGRectBehindEntity(label, 0, 0, 10.0f, false, 1.0f, 0);
    EXPECT_EQ(GetPos2DEntity(second), CL_Vec2<float>(5.0f, 26.0f));
    EXPECT_EQ(second->GetComponentByName("RectRender")->GetVar("bmpBorderFileName")->GetString(),
              "game/gui_box_white.hxtex");
    EXPECT_EQ(AddBGRectBehindEntity(nullptr, 0, 0, 1.0f, false, 1.0f, 0), nullptr);
}

TEST_F(CreationTest, GroupBoxesCoverTheEntityAndItsChildren)
{
    Entity* panel = Root()->AddEntity(new Entity("Pause"));
    SetPos2DEntity(panel, {100.0f, 100.0f});
    SetSize2DEntity(panel, {50.0f, 20.0f});
    Entity* child = panel->AddEntity(new Entity("Back"));
    // The child reaches past its 50 by 20 panel, to 20 + 60 = 80 and 30 + 10 = 40, so the box has
    // to follow the child's far corner.
    SetPos2DEntity(child, {20.0f, 30.0f});
    SetSize2DEntity(child, {60.0f, 10.0f});

    // The content spans (0, 0) to (80, 40) in the panel's own coordinates: 10 more on the left, 14
    // on the right, 6 above and 12 below.
    Entity* box = AddBGRectAroundChildren(panel, 0x9F7D27A0u, 0xCCB887FFu, 10.0f, false);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetName(), "BGRectPause");
    // Here the box is a child of the measured entity itself, not a sibling as with
    // AddBGRectBehindEntity. Its position is therefore relative, and the panel's (100, 100) does
    // not enter into it.
    EXPECT_EQ(box->GetParent(), panel);
    EXPECT_EQ(panel->GetChildren().front(), box);
    EXPECT_EQ(GetPos2DEntity(box), CL_Vec2<float>(-10.0f, -6.0f));
    // 80 + 10 + 14 = 104 wide and 40 + 6 + 12 = 58 high.
    EXPECT_EQ(GetSize2DEntity(box), CL_Vec2<float>(104.0f, 58.0f));
    EntityComponent* rect = box->GetComponentByName("RectRender");
    EXPECT_EQ(rect->GetVar("bmpBorderFileName")->GetString(), "game/gui_box_white.hxtex");
    EXPECT_EQ(rect->GetVar("borderColor")->GetUint32(), 0xCCB887FFu);

    // The scaled form takes its factors and image as given; a centred entity moves its box by half
    // the content.
    Entity* centred = Root()->AddEntity(new Entity("Filter"));
    SetSize2DEntity(centred, {40.0f, 20.0f});
    centred->GetVar("alignment")->SetUint32(1);
    Entity* scaled = AddBGRectAroundChildrenScaled(centred, 0, 0, {4.0f, 2.0f}, {2.0f, 2.0f}, {1.0f, 1.0f},
                                                   "game/gui_box.hxtex");
    ASSERT_NE(scaled, nullptr);
    // Half the content is (20, 10), and the padding of (4, 2) times 1 is added to it: -20 - 4 =
    // -24 and -10 - 2 = -12.
    EXPECT_EQ(GetPos2DEntity(scaled), CL_Vec2<float>(-24.0f, -12.0f));
    // The padding times 2 goes on the size: 40 + 8 = 48 and 20 + 4 = 24.
    EXPECT_EQ(GetSize2DEntity(scaled), CL_Vec2<float>(48.0f, 24.0f));
    EXPECT_EQ(scaled->GetComponentByName("RectRender")->GetVar("bmpBorderFileName")->GetString(), "game/gui_box.hxtex");

    EXPECT_EQ(AddBGRectAroundChildren(nullptr, 0, 0, 1.0f, true), nullptr);
    EXPECT_TRUE(Logged("nullptr == pEnt"));
}

// A builder whose font operation is its own.
class RecordingBuilder : public LabelBuilder {
public:
    // Does not call the base version, so a font operation on this builder leaves nothing but these
    // records. That shows whether SetFontSize goes through the virtual SetFont.
    void SetFont(uint32_t fontId, float scale) override
    {
        fonts.push_back(fontId);
        scales.push_back(scale);
    }
    std::vector<uint32_t> fonts;
    std::vector<float> scales;
};

TEST_F(CreationTest, BuildersSetColourFontAndVariables)
{
    LabelBuilder label;
    EXPECT_EQ(label.GetEntity(), nullptr);
    label.Create(Root(), "label", {10.0f, 20.0f}, "AB");
    Entity* entity = label.GetEntity();
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(GetPos2DEntity(entity), CL_Vec2<float>(10.0f, 20.0f));

    // The third number lands in the top byte and the fourth in the lowest, so 0, 0, 255, 128
    // becomes 0xFF000080. The fourth also sets the entity's alpha, as a fraction of 255.
    label.SetColorFromString("0,0,255,128");
    EXPECT_EQ(entity->GetVar("color")->GetUint32(), 0xFF000080u);
    EXPECT_FLOAT_EQ(entity->GetVar("alpha")->GetFloat(), 128.0f / 255.0f);
    label.SetColorFromString("255,0,0");
    label.SetColorFromString("x,1,2,3");
    // The "x" counts as 0 and the other numbers keep their places: 2 in the top byte, 1 in the
    // next, 3 in the lowest.
    EXPECT_EQ(entity->GetVar("color")->GetUint32(), (2u << 24) + (1u << 16) + 3u);

    // Each word stands for a number of text lines per screen height. On a screen 120 high with a
    // line of 16, "medium" gives 120 / 20 / 16 = 0.375. "huge" is not a known word and ends up
    // with the 27 lines of "small".
    const struct {
        const char* word;
        float lines;
    } sizes[] = {{"large", 13.0f}, {"medium", 20.0f}, {"small", 27.0f}, {"tiny", 39.0f}, {"huge", 27.0f}};
    for (const auto& size : sizes) {
        label.SetFontSize(size.word);
        EXPECT_FLOAT_EQ(GetScale2DEntity(entity).x, 120.0f / size.lines / M::kLineHeight) << size.word;
    }
    RecordingBuilder recording;
    // No Create has run on this builder, yet the size still arrives at SetFont.
    recording.SetFontSize("medium");
    ASSERT_EQ(recording.scales.size(), 1u);
    EXPECT_FLOAT_EQ(recording.scales[0], 120.0f / 20.0f / M::kLineHeight);
    // Starts at 9 so that the 0 expected below must have been written by the call.
    uint32_t font = 9;
    float scale = 0.0f;
    recording.GetDefaultFont(&font, &scale);
    EXPECT_EQ(font, 0u);
    EXPECT_FLOAT_EQ(scale, recording.scales[0]);

    label.SetVar("visible", VariantFromUint32(0));
    EXPECT_EQ(entity->GetVar("visible")->GetUint32(), 0u);
    label.SetComponentVar("TextRender", "text", VariantFromString("new"));
    EXPECT_EQ(entity->GetComponentByName("TextRender")->GetVar("text")->GetString(), "new");
    // Nothing is checked afterwards: naming a component that the entity lacks simply has to
    // return.
    label.SetComponentVar("Missing", "text", VariantFromString("x"));
}

TEST_F(CreationTest, AFailedCreateLeavesABuilderThatChangesNothing)
{
    TextBoxBuilder box;
    // The null parent makes the create fail. The calls that follow have no checks of their own;
    // they pass by returning without touching the null entity.
    box.Create(nullptr, "box", {0.0f, 0.0f}, {10.0f, 10.0f}, "A");
    EXPECT_EQ(box.GetEntity(), nullptr);
    box.SetFontSize("large");
    box.SetColorFromString("1,2,3,4");
    box.SetVar("x", VariantFromUint32(1));
    box.SetComponentVar("TextBoxRender", "text", VariantFromString("x"));
    box.ConnectComponentVarChanged("TextBoxRender", "text", NoteCapture);
    box.SetOnButtonSelected(CountSelection);
    // This builder never had a Create call at all, which must be as harmless as one that failed.
    ButtonBuilder button;
    button.StyleMenuButtonLarge(CountSelection);
    button.SetButtonStyle(0);
}

TEST_F(CreationTest, MenuButtonsGetAFittedFontABoxAShadowAndTheirHandler)
{
    ButtonBuilder builder;
    builder.CreateTextButton(Root(), "Play", "Play", {60.0f, 50.0f});
    // Create comes first, since the styling calls work on the entity it made. The style of 0 set
    // here must still be there after StyleMenuButtonLarge.
    builder.SetButtonStyle(0);
    builder.StyleMenuButtonLarge(CountSelection);
    Entity* button = builder.GetEntity();
    EXPECT_FLOAT_EQ(GetScale2DEntity(button).x, 120.0f / 13.0f / M::kLineHeight);
    // The box is found at the front because it is inserted before its button.
    EXPECT_EQ(Root()->GetChildren().front()->GetName(), "BGRectPlay");
    EXPECT_EQ(button->GetComponentByName("TextRender")->GetVar("shadowColor")->GetUint32(), 150u);
    EXPECT_EQ(button->GetComponentByName("Button2D")->GetVar("buttonStyle")->GetUint32(), 0u);

    // The point lies just inside the button, whose corner is at (60, 50). One selection must
    // result from the whole tap, not one for the press and another for the release.
    Tap(65.0f, 52.0f);
    Wait(1);
    EXPECT_EQ(g_selectedCount, 1);
}

TEST_F(CreationTest, KeyCaptureFieldsShowTheKeyAndReportLaterCaptures)
{
    InputTextBuilder builder;
    builder.Create(Root(), "jump", 10.0f, 10.0f, "", 100.0f, 0.0f);
    // The first key is shown in the field but not reported: the list of captures is still empty
    // after this call.
    InputTextBuilder::SetupKeyCapture(builder, 38, NoteCapture);
    Entity* field = builder.GetEntity();
    EntityComponent* entry = field->GetComponentByName("InputTextRender");
    EXPECT_EQ(entry->GetVar("useRawInput")->GetUint32(), 1u);
    EXPECT_EQ(entry->GetVar("visualStyle")->GetUint32(), 2u);
    EXPECT_EQ(entry->GetVar("lastKeyPressed")->GetUint32(), 38u);
    EXPECT_TRUE(g_capturedKeys.empty());

    // The field has to be tapped before it takes raw keys; (20, 15) lies inside it.
    Tap(20.0f, 15.0f);
    RawKey(TranslateVirtualKey(37), true);
    RawKey(8, true);
    // The translated key comes back as 37, while the raw 8 is reported as 0. Both captures count,
    // in the order they came.
    EXPECT_EQ(g_capturedKeys, (std::vector<uint32_t>{37, 0}));
}

}  // namespace
