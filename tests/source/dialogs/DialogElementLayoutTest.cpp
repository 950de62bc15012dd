// Dialog elements laid out by a running client with the software renderer, a small test font and
// sheets written for the test: which frame each icon maker shows, labels with their item and
// element icons, inline labels that wrap, and forced small text with its emoticons.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/renderer/TextReplacementDictionary.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/dialogs/DialogAnswer.h"
#include "source/dialogs/DialogIcons.h"
#include "source/dialogs/DialogMarkupParser.h"
#include "source/dialogs/DialogRows.h"
#include "source/dialogs/GenericDialog.h"
#include "tests/support/engine/TextureFileImage.h"
#include "tests/support/game/GameAppRenderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DialogElementLayoutTest : public testsupport::GameAppRenderTest {
protected:
    DialogElementLayoutTest() : GameAppRenderTest(640, 480)
    {
        StartApp();
        LoadTestFonts();
        m_app->Update();
        Gui()->RemoveEntitiesByNameNow("MainMenu");
    }

    static Entity* Gui() { return GetEntityRoot()->GetEntityByName("GUI"); }

    Entity* OpenDialog(const std::string& markup)
    {
        Entity* dialog = CreateGenericDialog(Gui(), markup);
        RunFor(900);
        return dialog;
    }
};

// The picture every sheet icon test draws from: white 32-pixel cells.
std::vector<uint8_t> WhiteIconSheet(int32_t width, int32_t height)
{
    return testsupport::MakePictureTextureFile(width, height, width, height, true, [](int32_t, int32_t) {
        return testsupport::PictureColor{255, 255, 255, 255};
    });
}

uint32_t ShownFrame(Entity* icon, const char* axis)
{
    return icon->GetComponentByName("OverlayRender")->GetVar(axis)->GetUint32();
}

// Which sheet and frame each icon maker shows; a sheet that is missing makes no icon and says so.
TEST_F(DialogElementLayoutTest, IconMakersShowTheirFrames)
{
    WriteProgramFile("game/amorkolg.hxtex", WhiteIconSheet(512, 256));
    WriteProgramFile("interface/flags/game_icons.hxtex", WhiteIconSheet(256, 16));
    WriteProgramFile("game/tiles_page2.hxtex", WhiteIconSheet(1024, 512));
    WriteProgramFile("game/sheet64.hxtex", WhiteIconSheet(128, 512));
    Entity* parent = Gui()->AddEntity(new Entity("IconParent"));
    struct IconCase {
        const char* what;
        Entity* icon;
        const char* name;
        uint32_t column, row;
        float alpha;
    };
    const IconCase cases[] = {
        {"achievement 127", CreateAchievementIcon(127, parent, {}), "achieveIcon", 15, 7, 0.5f},
        {"achievement 101", CreateAchievementIcon(101, parent, {}), "achieveIcon", 5, 6, 1.0f},
        {"custom achievement", CreateCustomAchievementIcon("game/amorkolg.hxtex", 3, 7, parent, {}), "achieveIcon", 3, 7, 0.5f},
        {"sheet icon", CreateSheetIconEntity(parent, "game/sheet64.hxtex", {}, 1, 7, 64), "achieveIcon", 1, 7, 1.0f},
        {"team 3", CreateTeamIconEntity(3, parent, {4.0f, 5.0f}), "teamIcon", 3, 0, 1.0f},
        {"seed swatch", CreateSeedColourImage(nullptr, parent, {}, true), "seedColourImg", 22, 11, 1.0f},
    };
    RunFor(50);
    for (const IconCase& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_NE(test.icon, nullptr);
        EXPECT_EQ(test.icon->GetName(), test.name);
        EXPECT_EQ(ShownFrame(test.icon, "frameX"), test.column);
        EXPECT_EQ(ShownFrame(test.icon, "frameY"), test.row);
        EXPECT_FLOAT_EQ(test.icon->GetVar("alpha")->GetFloat(), test.alpha);
    }
    EXPECT_EQ(GetPos2DEntity(cases[4].icon), CL_Vec2<float>(4.0f, 5.0f));

    // Achievements from 128 come from the second sheet, which this game folder lacks.
    const size_t children = parent->GetChildren().size();
    EXPECT_EQ(CreateAchievementIcon(128, parent, {}), nullptr);
    EXPECT_EQ(CreateSheetIconEntity(parent, "game/sheet64.hxtex", {}, 0, 0, 0), nullptr);
    EXPECT_EQ(parent->GetChildren().size(), children);
    EXPECT_TRUE(Logged("Error loading amork"));
    EXPECT_EQ(GetAchievementIconFrame(128).column, 0u);
    EXPECT_EQ(GetAchievementIconFrame(128).row, 0u);

    // Item icons exist without an item record and name no item.
    EXPECT_EQ(CreateTileIconEntity(nullptr, parent, {}, true)->GetName(), "tileIcon");
    EXPECT_EQ(CreateFramedTileIconEntity(nullptr, parent, {}, 4)->GetName(), "tileIcon");
}

TEST_F(DialogElementLayoutTest, MissingSwatchSheetBuildsNoSwatch)
{
    Entity* parent = Gui();
    EXPECT_EQ(CreateSeedColourImage(nullptr, parent, {}, false), nullptr);
    EXPECT_TRUE(Logged("Error loading tiles_page2.hxtex"));
    EXPECT_EQ(parent->GetEntityByName("seedColourImg"), nullptr);
}

// Labels with item and element icons: the icon stands before the text, "state:disabled" dims both,
// element icon 0 is achievement 101 under the label's right end and 4 shows none.
TEST_F(DialogElementLayoutTest, LabelsCarryTheirIcons)
{
    WriteProgramFile("game/amorkolg.hxtex", WhiteIconSheet(512, 256));
    Entity* dialog = OpenDialog("add_label_with_icon|big|Hat|left|2|state:disabled\n"
                                "add_label_with_ele_icon|small|Fire|left|-1|0\n"
                                "add_label_with_ele_icon|small|None|left|-1|4\n");
    ASSERT_NE(dialog, nullptr);
    Entity* content = dialog->GetEntityByName("scroll_child");
    std::vector<Entity*> labels;
    Entity* itemIcon = nullptr;
    std::vector<Entity*> elementIcons;
    for (Entity* child : DialogElements(content)) {
        if (child->GetName() == "label")
            labels.push_back(child);
        else if (child->GetName() == "tileIcon")
            itemIcon = child;
        else if (child->GetName() == "achieveIcon")
            elementIcons.push_back(child);
    }
    ASSERT_EQ(labels.size(), 3u);
    ASSERT_NE(itemIcon, nullptr);
    ASSERT_EQ(elementIcons.size(), 1u);
    const float iconWidth = GetSize2DEntity(itemIcon).x;
    EXPECT_GT(iconWidth, 0.0f);
    EXPECT_FLOAT_EQ(GetSize2DEntity(itemIcon).y, iconWidth);
    EXPECT_FLOAT_EQ(GetPos2DEntity(labels[0]).x, GetPos2DEntity(itemIcon).x + iconWidth + MapXFrom1024(16.0f));
    EXPECT_FLOAT_EQ(labels[0]->GetVar("alpha")->GetFloat(), 0.2f);
    EXPECT_FLOAT_EQ(itemIcon->GetVar("alpha")->GetFloat(), 0.2f);
    EXPECT_EQ(ShownFrame(elementIcons[0], "frameX"), 5u);
    EXPECT_EQ(ShownFrame(elementIcons[0], "frameY"), 6u);
    const float labelEnd = GetPos2DEntity(labels[1]).x + GetSize2DEntity(labels[1]).x;
    EXPECT_FLOAT_EQ(GetPos2DEntity(elementIcons[0]).x + GetSize2DEntity(elementIcons[0]).x * 0.5f, labelEnd);
    // The label draws over its element icon.
    const std::vector<Entity*> order = DialogElements(content);
    EXPECT_GT(std::find(order.begin(), order.end(), labels[1]), std::find(order.begin(), order.end(), elementIcons[0]));
}

// Inline labels share a line, each after the one before, until one passes the right edge; a dual
// layer label without icons leaves the cursor where it was; forced small text shows every emoticon
// alias as its emoticon, then the text as written.
TEST_F(DialogElementLayoutTest, InlineDualLayerAndForcedTextPlaceTheirText)
{
    LoadTextReplacements(GetTextReplacementDictionary(), "(cat)|KITTY|0");
    Entity* dialog = OpenDialog("add_inline_label|small|One|left|-1\nadd_inline_label|small|Two|left|-1\n"
                                "add_inline_label|small|" + std::string(60, 'w') + "|left|-1\n"
                                "add_dual_layer_icon_label|small|Dual|left|0|0|1|0\n"
                                "add_smalltext_forced|(cat)|left\n");
    LoadTextReplacements(GetTextReplacementDictionary(), "");
    ASSERT_NE(dialog, nullptr);
    std::vector<Entity*> labels;
    Entity* forced = nullptr;
    for (Entity* child : DialogElements(dialog->GetEntityByName("scroll_child"))) {
        if (child->GetName() == "label")
            labels.push_back(child);
        else if (child->GetName() == "textbox")
            forced = child;
    }
    ASSERT_EQ(labels.size(), 4u);
    const CL_Vec2<float> one = GetPos2DEntity(labels[0]);
    const CL_Vec2<float> two = GetPos2DEntity(labels[1]);
    const CL_Vec2<float> wrapped = GetPos2DEntity(labels[2]);
    EXPECT_FLOAT_EQ(two.y, one.y);
    EXPECT_FLOAT_EQ(two.x, one.x + GetSize2DEntity(labels[0]).x);
    // The label that passes the edge opens the next line at the cursor's x, its own height lower.
    EXPECT_FLOAT_EQ(wrapped.y, one.y + GetSize2DEntity(labels[2]).y);
    EXPECT_LT(wrapped.x, one.x);
    // The run leaves the cursor at the wrapped line; the dual layer label without icons moves nothing.
    ASSERT_NE(forced, nullptr);
    EXPECT_FLOAT_EQ(GetPos2DEntity(labels[3]).y, wrapped.y);
    EXPECT_FLOAT_EQ(GetPos2DEntity(forced).y, wrapped.y);
    EXPECT_EQ(forced->GetComponentByName("TextBoxRender")->GetVar("text")->GetString(), "`$KITTY`` `$(cat)``");
}

// Pictures the server names come from the game folder: an image at half the area's width, an image
// button, and a textured bar whose fill is the value's share of the background.
TEST_F(DialogElementLayoutTest, PicturesComeFromTheGameFolder)
{
    WriteProgramFile("game/dialog_picture.hxtex", WhiteIconSheet(64, 32));
    WriteProgramFile("game/dialog_bar.hxtex", WhiteIconSheet(64, 32));
    Entity* dialog = OpenDialog("add_image|game/dialog_picture.hxtex|0.5|0|1|display:block\n"
                                "add_image_button|pic|game/dialog_picture.hxtex|x|||\n"
                                "add_textured_progress_bar|game/dialog_bar.hxtex|0|0|Half|1|4|fixed|128|0|0|64|16|0\n");
    ASSERT_NE(dialog, nullptr);
    Entity* content = dialog->GetEntityByName("scroll_child");
    Entity* image = content->GetEntityByName("dialogImage");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(GetSize2DEntity(image), CL_Vec2<float>(64.0f, 32.0f));
    Entity* button = content->GetEntityByName("_button_pic");
    ASSERT_NE(button, nullptr);
    EXPECT_GT(GetSize2DEntity(button).x, 0.0f);
    Entity* bar = content->GetEntityByName("barBG");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetSize2DEntity(bar), CL_Vec2<float>(128.0f, 32.0f));
    Entity* fill = bar->GetEntityByName("barFG");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(GetSize2DEntity(fill), CL_Vec2<float>(32.0f, 32.0f));
    EXPECT_EQ(fill->GetComponentByName("OverlayRender")->GetVar("frameY")->GetUint32(), 1u);
    EXPECT_NE(bar->GetEntityByName("text"), nullptr);
}

// A row's item icon is its button, the label after it; "off" leaves the icon dimmed and unpressable.
TEST_F(DialogElementLayoutTest, IconButtonRowsPressThroughTheirIcon)
{
    Entity* dialog = OpenDialog("add_label_with_icon_button|big|Seeds|left|2|seeds|\n"
                                "add_label_with_icon_button|small|Locked|left|4|locked|off\n");
    ASSERT_NE(dialog, nullptr);
    Entity* content = dialog->GetEntityByName("scroll_child");
    Entity* seeds = content->GetEntityByName("_button_seeds");
    ASSERT_NE(seeds, nullptr);
    EXPECT_NE(seeds->GetComponentByName("Button2D"), nullptr);
    EXPECT_EQ(content->GetEntityByName("_button_locked"), nullptr);
    std::vector<Entity*> labels;
    std::vector<Entity*> icons;
    for (Entity* child : DialogElements(content)) {
        if (child->GetName() == "label")
            labels.push_back(child);
        else if (child->GetComponentByName("ItemRender"))
            icons.push_back(child);
    }
    ASSERT_EQ(labels.size(), 2u);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_FLOAT_EQ(GetPos2DEntity(labels[0]).x,
                    GetPos2DEntity(seeds).x + GetSize2DEntity(seeds).x + MapXFrom1024(16.0f));
    EXPECT_FLOAT_EQ(icons[1]->GetVar("alpha")->GetFloat(), 0.3f);
    EXPECT_FLOAT_EQ(labels[1]->GetVar("alpha")->GetFloat(), 0.3f);
    EXPECT_FLOAT_EQ(GetPos2DEntity(labels[1]).y, GetPos2DEntity(labels[0]).y + GetSize2DEntity(labels[0]).y);
}

// Custom buttons made of icons: a named item icon that can be pressed, sized like the dialog's icon
// buttons; a list item centred on the right edge of its anchor and moved by half its own height; a
// margin in fractions of layout units; a team icon; icon -1 makes no element (an image made for the
// same line stays) and leaves the cursor. A custom text box's item icon stands where the box was
// put, as faded as the box, and the text starts 16 layout units right of it.
TEST_F(DialogElementLayoutTest, CustomIconsAndListItemsTakeTheirPlaces)
{
    WriteProgramFile("interface/flags/game_icons.hxtex", WhiteIconSheet(256, 16));
    WriteProgramFile("game/dialog_picture.hxtex", WhiteIconSheet(64, 32));
    GetDialogLayoutState().customStartX = 5.0f;
    Entity* dialog = OpenDialog("add_custom_button|first|icon:2;margin:10.5,0;display:inline_free\n"
                                "add_custom_button|team|icon:-12;display:none\n"
                                "add_custom_button|row|icon:2;border:red;preset:listitem;left:1;top:0;"
                                "margin_rself:0,0.5;display:none\n"
                                "add_custom_button|none|image:game/dialog_picture.hxtex;icon:-1\n"
                                "add_custom_textbox|Apples|icon:2;state:disabled\n");
    ASSERT_NE(dialog, nullptr);
    Entity* content = dialog->GetEntityByName("scroll_child");
    Entity* first = content->GetEntityByName("first");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetComponentByName("ItemRender"), nullptr);
    EXPECT_NE(first->GetComponentByName("Button2D"), nullptr);
    const CL_Vec2<float> iconSize = GetSize2DEntity(first);
    EXPECT_FLOAT_EQ(iconSize.y, DialogPreIconSide());
    EXPECT_FLOAT_EQ(GetPos2DEntity(first).x, 5.0f + MapXFrom1024(10.5f));

    Entity* team = content->GetEntityByName("team");
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(ShownFrame(team, "frameX"), 2u);
    // inline_free moved the cursor (not the margin) past the first icon; "none" keeps it there.
    EXPECT_FLOAT_EQ(GetPos2DEntity(team).x, 5.0f + iconSize.x);

    Entity* row = content->GetEntityByName("row");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetVar("alignment")->GetUint32(), 1u);
    const CL_Vec2<float> anchorAt = GetPos2DEntity(content);
    const CL_Vec2<float> anchorSize = GetSize2DEntity(content);
    const CL_Vec2<float> rowSize = GetSize2DEntity(row);
    EXPECT_FLOAT_EQ(GetPos2DEntity(row).x, anchorAt.x + anchorSize.x - rowSize.x * 0.5f);
    EXPECT_FLOAT_EQ(GetPos2DEntity(row).y, anchorAt.y + anchorSize.y * 0.5f + rowSize.y * 0.5f);

    Entity* none = content->GetEntityByName("none");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetComponentByName("ItemRender"), nullptr);

    Entity* box = content->GetEntityByName("textbox");
    ASSERT_NE(box, nullptr);
    Entity* boxIcon = nullptr;
    for (Entity* child : DialogElements(content)) {
        if (child->GetName() == "tileIcon")
            boxIcon = child;
    }
    ASSERT_NE(boxIcon, nullptr);
    const CL_Vec2<float> boxPlace = GetPos2DEntity(boxIcon);
    EXPECT_FLOAT_EQ(boxPlace.x, GetPos2DEntity(team).x);
    EXPECT_FLOAT_EQ(GetPos2DEntity(box).x, boxPlace.x + GetSize2DEntity(boxIcon).x + MapXFrom1024(16.0f));
    EXPECT_FLOAT_EQ(boxIcon->GetVar("alpha")->GetFloat(), 0.2f);
    EXPECT_GT(GetSize2DEntity(boxIcon).y, 0.0f);
}

// Text inputs: a maximum length of 0 leaves a frame of its 10-pixel border, a long one ends the
// frame 10 before the right edge of the area. The text box input stands 10 pixels inside its
// background, in a scroll area of its own drawn over the background, shows its "<CR>" as a line
// break, and the next element starts below the background.
TEST_F(DialogElementLayoutTest, InputsFitTheirFramesAndTheTextBoxScrolls)
{
    GetDialogLayoutState().customStartX = 5.0f;
    Entity* dialog = OpenDialog("add_text_input|none||x|0\n"
                                "add_text_input|long||x|500\n"
                                "add_text_box_input|story|_|one<CR>two|100|2\n"
                                "add_spacer|small\n"
                                "add_smalltext|after|left\n");
    ASSERT_NE(dialog, nullptr);
    Entity* content = dialog->GetEntityByName("scroll_child");
    const float areaWidth = GetSize2DEntity(dialog).x - 60.0f;
    Entity* none = content->GetEntityByName("input_string|none");
    Entity* longInput = content->GetEntityByName("input_string|long");
    ASSERT_NE(none, nullptr);
    ASSERT_NE(longInput, nullptr);
    EXPECT_FLOAT_EQ(GetSize2DEntity(none->GetParent()).x, 10.0f);
    Entity* longFrame = longInput->GetParent();
    EXPECT_LE(GetPos2DEntity(longFrame).x + GetSize2DEntity(longFrame).x, areaWidth - 10.0f + 0.01f);

    Entity* background = content->GetEntityByName("story_bg");
    Entity* box = content->GetEntityByName("multi_input_string|story");
    ASSERT_NE(background, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponentByName("InputAreaRender")->GetVar("text")->GetString(), "one\ntwo");
    Entity* boxScroll = box->GetParent() ? box->GetParent()->GetParent() : nullptr;
    ASSERT_NE(boxScroll, nullptr);
    ASSERT_EQ(DialogListOf(boxScroll), content);
    EXPECT_EQ(GetPos2DEntity(boxScroll), GetPos2DEntity(background) + CL_Vec2<float>(10.0f, 10.0f));
    const std::vector<Entity*> order = DialogElements(content);
    EXPECT_GT(std::find(order.begin(), order.end(), boxScroll), std::find(order.begin(), order.end(), background));
    Entity* after = content->GetEntityByName("textbox");
    ASSERT_NE(after, nullptr);
    EXPECT_GE(GetPos2DEntity(after).y, GetPos2DEntity(background).y + GetSize2DEntity(background).y);
    // Inside its own scroll area the box still answers.
    EXPECT_NE(BuildDialogAnswer(content, nullptr).find("story|one<CR>two\n"), std::string::npos);
}

}  // namespace
