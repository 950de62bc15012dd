// The dialog mark-up parser through a recording element builder: which builder calls each kind of
// line gives (valid, short, malformed and hostile lines), the state commands, the embed text and the
// layout values that outlive a dialog.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "source/dialogs/DialogElementBuilder.h"
#include "source/dialogs/DialogMarkupParser.h"
#include "source/dialogs/DialogRows.h"
#include "tests/support/engine/HeadlessTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string PrintDialogValue(const Variant& value)
{
    Variant copy(value);
    char text[64];
    switch (copy.GetType()) {
    case kVariantString: return "\"" + copy.GetString() + "\"";
    case kVariantInt32: return std::to_string(copy.GetInt32());
    case kVariantFloat: std::snprintf(text, sizeof(text), "%g", copy.GetFloat()); return text;
    case kVariantVector2: {
        const CL_Vec2<float> v = copy.GetVector2();
        std::snprintf(text, sizeof(text), "(%g,%g)", v.x, v.y);
        return text;
    }
    default: return "?";
    }
}

// Records each call as keyword(value,value,...); text inputs and tab bars are made as entities so
// the parser's counting, keyboard and target rules can be seen.
class RecordingDialogBuilder : public DialogElementBuilder {
public:
    Entity* BuildElement(const std::string& keyword, DialogBuildContext& context,
                         const std::vector<Variant>& values) override
    {
        std::string call = keyword + "(";
        for (size_t i = 0; i < values.size(); ++i)
            call += (i ? "," : "") + PrintDialogValue(values[i]);
        calls.push_back(call + ")");
        cursors.push_back(*context.cursor);
        // The list the element goes into: the row it is built into goes again when it stays empty.
        targets.push_back(DialogListFor(context.target));
        if (keyword == "start_custom_tabs" && context.target) {
            Entity* tabs = DialogListFor(context.target)->GetParent()->GetParent()->GetParent()->AddEntity(new Entity("DialogTabs"));
            tabs->AddEntity(new Entity("scroll"));
            return tabs;
        }
        if (keyword.starts_with("add_text_input") || keyword == "add_text_box_input")
            return MakeInput(context.target);
        return nullptr;
    }

    Entity* MakeInput(Entity* target)
    {
        Entity* input = target->AddEntity(new Entity("input"));
        auto render = std::make_unique<EntityComponent>();
        render->SetName("InputTextRender");
        keyboardActivations.push_back(0);
        const size_t index = keyboardActivations.size() - 1;
        render->GetFunction("ActivateKeyboard")->sig_function.connect([this, index](VariantList*) {
            ++keyboardActivations[index];
        });
        input->AddComponent(std::move(render));
        return input;
    }

    std::vector<std::string> calls;
    std::vector<CL_Vec2<float>> cursors;
    std::vector<Entity*> targets;
    std::vector<int> keyboardActivations;
};

class DialogMarkupParserTest : public testsupport::HeadlessTest {
protected:
    DialogMarkupParserTest()
    {
        GetDialogLayoutState() = DialogLayoutState{};
        m_root.AddEntity(m_dialog);
        m_dialog->GetVar("size2d")->SetVector2({660.0f, 400.0f});
        m_scroll = m_dialog->AddEntity(new Entity("scroll"));
        m_scrollChild = m_scroll->AddEntity(new Entity("scroll_child"));
        m_scroll->GetVar("size2d")->SetVector2({580.0f, 380.0f});
    }
    ~DialogMarkupParserTest() override { GetDialogLayoutState() = DialogLayoutState{}; }

    bool Parse(const std::string& markup)
    {
        return DialogMarkupParse(m_dialog, markup, &m_textInputCount, m_builder);
    }

    Entity m_root{"GUI"};
    Entity* m_dialog = new Entity("GenericDialog");
    Entity* m_scroll = nullptr;
    Entity* m_scrollChild = nullptr;
    RecordingDialogBuilder m_builder;
    int32_t m_textInputCount = -1;
};

struct MarkupCase {
    const char* markup;
    std::vector<std::string> calls;
    // A log line the markup must write ("" for none expected).
    const char* logged;
};

TEST_F(DialogMarkupParserTest, LinesBecomeBuilderCallsWithDecodedValues)
{
    const MarkupCase cases[] = {
        // Valid lines of each field form.
        {"add_label|big|Hi|center", {"add_label((600,400),1,\"`$Hi``\",5,-1,-1,\"\")"}, ""},
        {"add_label|small|Hi|right", {"add_label((600,400),0,\"`$Hi``\",0,-1,-1,\"\")"}, ""},
        {"set_default_color|`4\nadd_label|big|Hi|center", {"add_label((600,400),1,\"`4Hi``\",5,-1,-1,\"\")"}, ""},
        {"add_label_with_icon|big|T|x|12", {"add_label_with_icon((600,400),1,\"`$T``\",0,12,-1,\"\")"}, ""},
        {"add_label_with_icon|big|T|x|12|state:disabled",
         {"add_label_with_icon((600,400),1,\"`$T``\",0,12,-1,\"state:disabled\")"}, ""},
        {"add_label_with_icon_button|big|T|center|7|b",
         {"add_label_with_icon_button((600,400),1,\"`$T``\",5,7,-1,\"b\",\"noflags\")"}, ""},
        {"add_label_with_icon_button_list|big|%s x %s|left|fmt|itemID_itemAmount|2,5",
         {"add_label_with_icon_button_list((600,400),1,\"`$\",\"%s x %s\",0,\"fmt\",\"itemID_itemAmount\",\"2,5\")"},
         ""},
        {"add_dual_layer_icon_label|big|T|x|1|2|0.5|0",
         {"add_dual_layer_icon_label((600,400),1,\"`$T``\",0,1,2,0.5,0,-1)"}, ""},
        {"add_dual_layer_icon_label|big|T|x|1|2|0.5|after",
         {"add_dual_layer_icon_label((600,400),1,\"`$T``\",0,1,2,0.5,0,-1)"}, ""},
        {"add_dual_layer_icon_label|big|T|x|1|2|0.5|2", {"add_dual_layer_icon_label((600,400),1,\"`$T``\",0,1,2,0.5,1,-1)"}, ""},
        {"add_checkbox|c|Cap|0", {"add_checkbox(\"c\",\"`$Cap``\",0,0)"}, ""},
        {"add_checkbox|c|Cap|1", {"add_checkbox(\"c\",\"`$Cap``\",1,0)"}, ""},
        {"add_checkbox|c|Cap|false", {"add_checkbox(\"c\",\"`$Cap``\",1,0)"}, ""},
        {"dud_checkbox|c|Cap|0", {"dud_checkbox(\"c\",\"`$Cap``\",0,1)"}, ""},
        {"add_checkicon|k|Cap|o|2|1|true", {"add_checkicon((600,400),\"k\",\"`$Cap``\",\"o\",\"2\",\"1\",1,0)"}, ""},
        {"add_checkicon|k|Cap|o|2|1|1", {"add_checkicon((600,400),\"k\",\"`$Cap``\",\"o\",\"2\",\"1\",1,1)"}, ""},
        {"add_button|b|Go|off|ignored", {"add_button(\"b\",\"`$Go``\",\"off\",\"\",\"\")"}, ""},
        {"add_url_button|u|Web|o|https://example.org/|Open?",
         {"add_url_button(\"u\",\"`$Web``\",\"o\",\"https://example.org/\",\"Open?\")"}, ""},
        {"add_textbox|Hello|center|extra|more", {"add_textbox((600,400),\"`$Hello``\",5)"}, ""},
        {"add_smalltext_forced_alpha|a|0.25|center", {"add_smalltext_forced_alpha((600,400),\"`$a``\",5,0.25)"}, ""},
        {"add_image_button|n|img.hxtex|3imageslayout|flag_frames:0,0,0,0|flag_surfsize:0,0",
         {"add_image_button((600,400),\"n\",\"img.hxtex\",\"3imageslayout\",\"flag_frames:0,0,0,0\",\"flag_surfsize:0,0\",0)"},
         ""},
        {"add_image|pic.hxtex|2|3", {"add_image((0,0),(600,400),\"pic.hxtex\",2,3,1,\"\")"}, ""},
        {"add_achieve_custom|T|U|x|5|o|6|7", {"add_achieve_custom((600,400),\"`$T``\",\"`$U``\",0,5,\"o\",6,7,0)"}, ""},
        {"add_confirm_item_picker|p|Pick|Cap|Sure?", {"add_confirm_item_picker(\"p\",\"`$Pick``\",\"Cap\",\"Sure?\")"}, ""},
        {"add_text_input|t|Name:|Hello|10", {"add_text_input((600,400),\"t\",\"`$Name:``\",\"Hello\",10)"}, ""},
        {"add_text_box_input|m|unused|Hi|100|3", {"add_text_box_input((600,400),\"m\",\"Hi\",100,3)"}, ""},
        {"end_dialog|S|Cancel|OK", {"end_dialog(\"S\",\"Cancel\",\"OK\")"}, ""},
        {"add_spacer|big", {"add_spacer(1)"}, ""},
        {"add_layout_spacer|3imageslayout", {"add_layout_spacer(\"3imageslayout\")"}, ""},
        {"add_quick_exit", {"add_quick_exit((580,380))"}, ""},
        {"add_custom_button|cb|display:block", {"add_custom_button((600,400),\"cb\",\"display:block\")"}, ""},
        {"add_custom_break", {"add_custom_break()"}, ""},
        // Lines ending in a carriage return parse like lines without one; empty lines are skipped.
        {"add_spacer|big\r\n\r\n\nadd_spacer|x\r", {"add_spacer(1)", "add_spacer(0)"}, ""},
        // Too short: the row's message, nothing built, the next line still parsed.
        {"add_label|big|Hi\nadd_spacer|x", {"add_spacer(0)"}, "Error with add_label parms"},
        {"add_checkbox|c|Cap", {}, "Error with add_player_picker parms"},
        {"add_button_with_icon|a|b|c|d", {}, "Error with add_button_with_icon"},
        {"add_clock|a|b", {}, "Error with add_clock params"},
        {"add_custom_label|x", {}, "Error with add_custom_label params"},
        {"add_textured_progress_bar|img|0|0|t|5|0|fixed|100|10|0|0|0", {}, "Error with add_textured_progress_bar parms"},
        // Keywords are exact and case-sensitive; unknown ones and the survey button build nothing.
        {"ADD_LABEL|big|Hi|center\nadd_labels|big|Hi|center\nset_survey_enabled", {}, ""},
        {"add_url_button|survey|Take it|o|OPENSURVEY|", {}, ""},
        // Hostile: commands that read field 1 without a count check, numbers that are not finite.
        {"add_spacer\nadd_layout_spacer\nset_default_color\nmax_checks\nmin_checks\nset_labelXMult\nadd_label|big|Hi|x",
         {"add_label((600,400),1,\"`$Hi``\",0,-1,-1,\"\")"}, ""},
        {"add_image|pic|nan|inf|-inf", {"add_image((0,0),(600,400),\"pic\",0,0,0,\"\")"}, ""},
        {"add_text_input|t|L|x|99999999999", {"add_text_input((600,400),\"t\",\"`$L``\",\"x\",2147483647)"}, ""},
        {"||||||", {}, ""},
        {"|", {}, ""},
    };
    for (const MarkupCase& test : cases) {
        SCOPED_TRACE(test.markup);
        m_builder.calls.clear();
        const size_t linesBefore = LogLineCount();
        Parse(test.markup);
        EXPECT_EQ(m_builder.calls, test.calls);
        if (*test.logged)
            EXPECT_TRUE(Logged(test.logged));
        else
            EXPECT_EQ(LogLineCount(), linesBefore);
    }
}

TEST_F(DialogMarkupParserTest, TexturedBarSizeFollowsItsMode)
{
    struct BarCase {
        const char* mode;
        const char* call;
    };
    GetDialogLayoutState().iconListWidth = 77.0f;
    const BarCase cases[] = {
        {"fixed", "add_textured_progress_bar((100,10),\"img\",1,2,\"t\",5,6,0.5,11,12,\"barBG\",0.25)"},
        {"relative", "add_textured_progress_bar((60000,4000),\"img\",1,2,\"t\",5,6,300,11,12,\"barBG\",150)"},
        {"iconlist", "add_textured_progress_bar((77,4000),\"img\",1,2,\"t\",5,6,300,11,12,\"barBG\",150)"},
        {"banana", "add_textured_progress_bar((600,400),\"img\",1,2,\"t\",5,6,0,11,12,\"barBG\",0)"},
    };
    for (const BarCase& test : cases) {
        SCOPED_TRACE(test.mode);
        m_builder.calls.clear();
        Parse(std::string("add_textured_progress_bar|img|1|2|t|5|6|") + test.mode + "|100|10|0.5|11|12|0.25");
        ASSERT_EQ(m_builder.calls.size(), 1u);
        EXPECT_EQ(m_builder.calls[0], test.call);
    }
    // Zero sizes reach the builder as zeros, never as a division.
    m_builder.calls.clear();
    Parse("add_textured_progress_bar|img|0|0|t|5|0|fixed|0|0|0|0|0|0|bg");
    EXPECT_EQ(m_builder.calls,
              std::vector<std::string>{"add_textured_progress_bar((0,0),\"img\",0,0,\"t\",5,0,0,0,0,\"bg\",0)"});
}

TEST_F(DialogMarkupParserTest, EmbedTextCollectsEveryFieldOfEachLine)
{
    EXPECT_TRUE(Parse("embed_data|x|y\nadd_spacer|x\nembed_data|z\nembed_data"));
    EXPECT_EQ(m_scrollChild->GetVar("embed_data")->GetString(), "x|y|\nz|\n\n");
}

TEST_F(DialogMarkupParserTest, DisableResizeStillBuildsEverything)
{
    EXPECT_FALSE(Parse("add_spacer|x\ndisable_resize\nadd_spacer|big"));
    EXPECT_EQ(m_builder.calls.size(), 2u);
    EXPECT_FALSE(DialogMarkupParse(nullptr, "add_spacer|x", &m_textInputCount, m_builder));
    EXPECT_EQ(m_builder.calls.size(), 2u);
}

TEST_F(DialogMarkupParserTest, StateCommandsSetTheTargetsVariables)
{
    struct StateCase {
        const char* markup;
        float labelXMult;
    };
    const StateCase cases[] = {
        {"set_labelXMult|2.5", 2.5f}, {"set_labelXMult|0", 1.5f}, {"set_labelXMult|abc", 1.5f},
        {"set_labelXMult|3\nend_dialog|S|C", 1.5f}, {"set_labelXMult|3\nend_dialog|S||OK", 1.5f},
    };
    for (const StateCase& test : cases) {
        SCOPED_TRACE(test.markup);
        m_scrollChild->GetVar("labelXMult")->SetString("not a number");
        Parse(test.markup);
        EXPECT_EQ(m_scrollChild->GetVar("labelXMult")->GetFloat(), test.labelXMult);
    }
    EXPECT_TRUE(Logged("Error with end_dialog parms"));
    Parse("max_checks|2\nmin_checks|-1");
    EXPECT_EQ(m_scrollChild->GetVar("max_checks")->GetUint32(), 2u);
    EXPECT_EQ(m_scrollChild->GetVar("min_checks")->GetUint32(), 0xFFFFFFFFu);
}

TEST_F(DialogMarkupParserTest, OnlyTheFirstTextInputGetsTheKeyboard)
{
    Parse("add_text_input|a|A|x|5\nadd_text_input_password|b|B|y|5\nadd_text_box_input|c|_|z|5|2");
    EXPECT_EQ(m_textInputCount, 3);
    EXPECT_EQ(m_builder.keyboardActivations, (std::vector<int>{1, 0, 0}));
}

TEST_F(DialogMarkupParserTest, CustomStartOutlivesTheDialogAndResetsTheCursor)
{
    Parse("set_custom_start|x:40\nadd_spacer|x");
    EXPECT_EQ(m_builder.cursors.back().x, 5.0f);
    Parse("add_spacer|x");
    EXPECT_EQ(m_builder.cursors.back(), CL_Vec2<float>(40.0f, 5.0f));
    Parse("set_custom_spacing|x:3\nset_custom_start|y:2");
    EXPECT_EQ(GetDialogLayoutState().customSpacingX, 3.0f);
    EXPECT_EQ(GetDialogLayoutState().customSpacingY, 0.0f);
    EXPECT_EQ(GetDialogLayoutState().customStartX, 0.0f);
}

// Past 300 lines the rest is refused whole: the dialog says once, where its content stops, that it
// was cut, and its end (read beyond the bounds) still comes after.
TEST_F(DialogMarkupParserTest, ADialogCutAtItsBoundsSaysSoBeforeItsEnd)
{
    std::string markup;
    for (int i = 0; i < 320; ++i)
        markup += "add_spacer|small\n";
    Parse(markup + "end_dialog|S|Cancel|OK\n");
    ASSERT_EQ(m_builder.calls.size(), 302u);
    EXPECT_EQ(m_builder.calls[299], "add_spacer(0)");
    EXPECT_EQ(m_builder.calls[300], "add_smalltext((600,400),\"`$`4This dialog goes on beyond what can be shown.````\",0)");
    EXPECT_EQ(m_builder.calls[301], "end_dialog(\"S\",\"Cancel\",\"OK\")");
    EXPECT_TRUE(Logged("Dialog mark-up: 20 lines refused beyond 300 lines or 65536 bytes"));

    // Within the bounds nothing is said.
    m_builder.calls.clear();
    Parse("add_spacer|small\nend_dialog|S|Cancel|OK\n");
    EXPECT_EQ(m_builder.calls, (std::vector<std::string>{"add_spacer(0)", "end_dialog(\"S\",\"Cancel\",\"OK\")"}));
}

TEST_F(DialogMarkupParserTest, TabsTakeTheElementsUntilTheyEnd)
{
    Parse("start_custom_tabs\nadd_custom_button|t1|display:inline\nend_custom_tabs\nadd_custom_button|b|x\n"
          "embed_data|e");
    ASSERT_EQ(m_builder.targets.size(), 3u);
    Entity* tabs = m_root.GetEntityByName("DialogTabs");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(m_builder.targets[1], tabs);
    EXPECT_EQ(m_builder.targets[2], m_scrollChild);
    EXPECT_EQ(m_scrollChild->GetVar("embed_data")->GetString(), "e|\n");

    // Tabs left open keep the target: the embed text is stored on the tab bar.
    Parse("start_custom_tabs\nembed_data|f");
    Entity* openTabs = m_root.GetChildren().back();
    ASSERT_EQ(openTabs->GetName(), "DialogTabs");
    EXPECT_EQ(openTabs->GetVar("embed_data")->GetString(), "f|\n");
}

TEST(DialogColorIndexTest, NamesMapToTheirIndex)
{
    const std::pair<const char*, int> cases[] = {{"blue", 0},   {"beige", 1},  {"red", 2},  {"green", 3},
                                                 {"yellow", 4}, {"purple", 5}, {"orange", 6}, {"grey", 7},
                                                 {"white", 8},  {"pink", 9},   {"Blue", -1}, {"", -1}};
    for (const auto& [name, index] : cases)
        EXPECT_EQ(DialogColorIndex(name), index) << name;
}

TEST(FlowCustomElementTest, DisplayWordsMoveTheCursor)
{
    GetDialogLayoutState() = DialogLayoutState{};
    struct FlowCase {
        const char* display;
        CL_Vec2<float> start;
        CL_Vec2<float> end;
    };
    const FlowCase cases[] = {
        {"inline", {5, 10}, {105, 10}},    {"inline", {450, 10}, {5, 60}}, {"block", {300, 10}, {5, 60}},
        {"inline_free", {450, 10}, {550, 10}}, {"none", {300, 10}, {300, 10}},
    };
    Entity container("scroll_child");
    Entity* element = container.AddEntity(new Entity("b"));
    element->GetVar("size2d")->SetVector2({100.0f, 50.0f});
    for (const FlowCase& test : cases) {
        SCOPED_TRACE(test.display);
        CL_Vec2<float> cursor = test.start;
        FlowCustomElement(element, &cursor, &container, {600.0f, 400.0f}, test.display);
        EXPECT_EQ(cursor, test.end);
    }
    Entity tabs("DialogTabs");
    Entity* tab = tabs.AddEntity(new Entity("t"));
    tab->GetVar("size2d")->SetVector2({100.0f, 50.0f});
    CL_Vec2<float> cursor{300.0f, 10.0f};
    FlowCustomElement(tab, &cursor, &tabs, {600.0f, 400.0f}, "block");
    EXPECT_EQ(cursor.y, 10.0f);
}

}  // namespace
