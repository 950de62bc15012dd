// The world select mark-up: the reader's lines as a table (valid, short and overlong ones, numbers
// in every base), and the builder over an open menu: floater labels, the protocol and tutorial
// gates, the row limits of "set_max_rows" and headings, and the default world.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/MessageManager.h"
#include "source/App.h"
#include "source/hud/WorldSelectMarkup.h"
#include "source/hud/WorldSelectMenu.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"
#include "tests/source/hud/HudAppTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = WorldSelectCommand::Kind;

// Each row's text goes through the reader as a whole, and only the kinds of the resulting commands
// are compared, in order. An empty list therefore means that the text was passed over without
// producing a command.
TEST(WorldSelectMarkupReaderTest, LinesBecomeCommandsWithoutReadingPastTheirFields)
{
    struct Case {
        const char* line;
        std::vector<Kind> kinds;
    };
    // Missing fields drop a line, while surplus ones are ignored. "set_max_rows" is the exception:
    // without its number it becomes kStop, and the lines after it are still read. Keywords match
    // by case, so "ADD_FILTER" gives nothing, and a carriage return at a line's end does not spoil
    // the keyword.
    const Case cases[] = {
        {"default|HOME", {Kind::kDefault}},
        {"default", {}},
        {"add_floater|BEACH|5|1.0|0xFF", {Kind::kFloater}},
        {"add_floater|BEACH|5|1.0", {}},
        {"add_floater|BEACH|5|1.0|0xFF|extra|fields", {Kind::kFloater}},
        {"add_button|Popular|_cat1|1|7", {Kind::kButton}},
        {"add_button|Popular|_cat1", {}},
        {"add_heading|Top", {Kind::kHeading}},
        {"add_heading", {}},
        {"add_filter", {Kind::kFilter}},
        {"set_max_rows|3", {Kind::kMaxRows}},
        {"set_max_rows\nadd_filter", {Kind::kStop, Kind::kFilter}},
        {"what|ever\n\n|\nADD_FILTER", {}},
        {"add_filter\r\nadd_heading|A\r", {Kind::kFilter, Kind::kHeading}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<Kind> kinds;
        for (const WorldSelectCommand& command : ReadWorldSelectMarkup(c.line))
            kinds.push_back(command.kind);
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST(WorldSelectMarkupReaderTest, NumbersReadAsFarAsTheyGo)
{
    struct Case {
        const char* line;
        int32_t count;
        float scale;
        uint32_t color;
    };
    // Reading stops at the first character that does not fit, so "0.75x" gives 0.75 and "abc"
    // gives 0. The colour's prefix picks its base: "0777" is octal, 511 in decimal. 4278190335 is
    // above INT32_MAX, so colours need an unsigned read. A count too large ends at INT32_MAX, but
    // the scale 1e999 becomes 0 and not infinity.
    const Case cases[] = {
        {"add_floater|W|12|1.5|4278190335", 12, 1.5f, 4278190335u},
        {"add_floater|W|-3|0.75x|0xFF00FFFF", -3, 0.75f, 0xFF00FFFFu},
        {"add_floater|W|abc|z|0777", 0, 0.0f, 0777u},
        {"add_floater|W|99999999999|1e999|0x1FFFFFFFF", INT32_MAX, 0.0f, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<WorldSelectCommand> commands = ReadWorldSelectMarkup(c.line);
        // Stops the row here if there is no command, since the checks below index the first one.
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].text, "W");
        EXPECT_EQ(commands[0].count, c.count);
        EXPECT_FLOAT_EQ(commands[0].scale, c.scale);
        EXPECT_EQ(commands[0].color, c.color);
    }
}

// The protocol version and the row limit are set through free functions and outlast a single
// reading, so the constructor puts both into a known state before the menu is built and the
// destructor resets them for the next test.
class WorldSelectMarkupTest : public HudAppTest {
protected:
    WorldSelectMarkupTest()
    {
        SetServerProtocolVersion(150);
        ResetWorldSelectRowLimit();
        m_app->GetVar("lastworld")->SetString("HOME");
        CreateWorldSelectMenu(Find("GUI"), "");
        RunFor(600);
    }
    ~WorldSelectMarkupTest() override
    {
        SetServerProtocolVersion(0);
        ResetWorldSelectRowLimit();
        ResetWorldSelectValidation();
    }

    Entity* Menu() { return Find("WorldSelectMenu"); }
    // Labels come in child order, which the heading test relies on. Buttons tagged for deletion
    // may still be among the children, so they are skipped and only the current ones count.
    std::vector<std::string> ButtonLabels()
    {
        std::vector<std::string> labels;
        for (Entity* child : Menu()->GetChildren()) {
            if (child->GetName().starts_with("button|") && !child->IsTaggedForDeletion())
                labels.push_back(child->GetComponentByName("TextRender")->GetVar("text")->GetString());
        }
        return labels;
    }
    // The names stay short and the count is 0, so each label is the plain name: Floaters(2) yields
    // buttons "W0" and "W1" if both fit.
    std::string Floaters(int n, const char* scale = "1.0")
    {
        std::string markup;
        for (int i = 0; i < n; ++i)
            markup += "add_floater|W" + std::to_string(i) + "|0|" + scale + "|0xCCB887FF\n";
        return markup;
    }
};

TEST_F(WorldSelectMarkupTest, FloaterLabelsShortenLongNamesAndShowCounts)
{
    // Thirteen characters still fit; the fourteen of "FOURTEENCHARSX" are cut to the first ten
    // plus dots. A positive count is shown in brackets, a negative one as a rank without its sign
    // (-3 gives "#3"), and 0 adds nothing.
    WorldSelectMenuParseMarkup("add_floater|THIRTEENCHARS|0|1|255\nadd_floater|FOURTEENCHARSX|5|1|255\n"
                               "add_floater|CAVE|-3|1|255\n");
    EXPECT_EQ(ButtonLabels(), (std::vector<std::string>{"THIRTEENCHARS", "FOURTEENCH... (`w5``)", "CAVE `9#3``"}));
    // An empty mark-up removes them all.
    WorldSelectMenuParseMarkup("");
    EXPECT_TRUE(ButtonLabels().empty());
}

TEST_F(WorldSelectMarkupTest, OldProtocolsAndTheTutorialReadOnlySomeLines)
{
    const std::string markup = "default|PARK\nadd_heading|Top\nadd_filter\nset_max_rows\nadd_floater|A|0|1|255\n";
    SetServerProtocolVersion(137);
    WorldSelectMenuParseMarkup(markup);
    EXPECT_EQ(Menu()->GetEntityByName("heading_Top"), nullptr);
    EXPECT_EQ(Menu()->GetEntityByName("_catselect_"), nullptr);
    // "set_max_rows" without its limit is ignored too, so the floater after it is built.
    EXPECT_EQ(ButtonLabels(), std::vector<std::string>{"A"});
    EXPECT_EQ(m_app->GetVar("lastworld")->GetString(), "PARK");

    // Back at 150 the protocol holds nothing back, so what is missing below is due to the tutorial
    // state alone. Even "default" is passed over then: "lastworld" keeps the PARK of the first
    // reading.
    SetServerProtocolVersion(150);
    m_app->GetGameLogic()->ftueLastState = 1;
    WorldSelectMenuParseMarkup("default|START\nadd_floater|A|0|1|255\nadd_button|B|_b|1|255\nadd_heading|Top\n");
    m_app->GetGameLogic()->ftueLastState = 0;
    EXPECT_TRUE(ButtonLabels().empty());
    EXPECT_EQ(Menu()->GetEntityByName("heading_Top"), nullptr);
    EXPECT_EQ(m_app->GetVar("lastworld")->GetString(), "PARK");
}

TEST_F(WorldSelectMarkupTest, RowLimitsHoldAcrossReadingsUntilTheNextLimit)
{
    // Enough small floaters for several rows.
    WorldSelectMenuParseMarkup(Floaters(60));
    // The constructor reset the limit, so this count is the baseline. The later counts are
    // compared with it because how many floaters fit in a row depends on the layout.
    const size_t unlimited = ButtonLabels().size();
    WorldSelectMenuParseMarkup("set_max_rows|2\n" + Floaters(60));
    const size_t twoRows = ButtonLabels().size();
    EXPECT_LT(twoRows, unlimited);
    EXPECT_GT(twoRows, 0u);
    // The count of rows goes on from the last reading: no floater fits any more.
    WorldSelectMenuParseMarkup(Floaters(60));
    EXPECT_TRUE(ButtonLabels().empty());
    // A limit of -1 means no limit and brings back the full baseline count.
    WorldSelectMenuParseMarkup("set_max_rows|-1\n" + Floaters(60));
    EXPECT_EQ(ButtonLabels().size(), unlimited);
}

TEST_F(WorldSelectMarkupTest, ATwoRowHeadingEndsItsSecondRowWithStart)
{
    WorldSelectMenuParseMarkup("add_heading|Top<ROW2>\n" + Floaters(60) + "add_heading|More\nadd_floater|LAST|0|1|255\n");
    const std::vector<std::string> labels = ButtonLabels();
    // At least one floater, "START" and "LAST" must be there, which also keeps the index size - 2
    // in range.
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[labels.size() - 2], "START");
    EXPECT_NE(Menu()->GetEntityByName("button|START"), nullptr);
    // The later heading lifts the limit.
    EXPECT_EQ(labels.back(), "LAST");
    EXPECT_NE(Menu()->GetEntityByName("heading_More"), nullptr);
}

}  // namespace
