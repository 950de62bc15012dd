// The dialog answer, byte for byte: the name and embed lines, each kind of input with its escaping,
// the walk order, repeated keys, and a dialog too long for the engine's own walks.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "source/dialogs/DialogAnswer.h"
#include "source/dialogs/DialogButtonHandler.h"
#include "tests/support/engine/EntityTestAccess.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// A scroll_child under its scroll area and dialog, with inputs made the way the element builders
// name them: the text in the entry component's "text", the check state in "checked".
class DialogAnswerTest : public ::testing::Test {
protected:
    DialogAnswerTest()
    {
        m_scrollChild = m_dialog.AddEntity(new Entity("scroll"))->AddEntity(new Entity("scroll_child"));
        m_scrollChild->GetVar("returnName")->SetString("S");
    }

    static Entity* AddEntry(Entity* parent, const std::string& name, const char* component, const std::string& text)
    {
        Entity* input = parent->AddEntity(new Entity(name));
        auto render = std::make_unique<EntityComponent>();
        render->SetName(component);
        render->GetVar("text")->SetString(text);
        input->AddComponent(std::move(render));
        return input;
    }
    static void AddCheck(Entity* parent, const std::string& name, bool checked)
    {
        parent->AddEntity(new Entity(name))->GetVar("checked")->SetUint32(checked ? 1 : 0);
    }

    Entity m_dialog{"GenericDialog"};
    Entity* m_scrollChild = nullptr;
};

TEST_F(DialogAnswerTest, ButtonPressWithEmbedDataAndTextInput)
{
    m_scrollChild->GetVar("embed_data")->SetString("a|5|\n");
    m_scrollChild->AddEntity(new Entity("_button_b"));
    Entity* frame = m_scrollChild->AddEntity(new Entity("frame"));
    AddEntry(frame, "input_string|t", "InputTextRender", "Hello");
    AppendDialogEmbedData(&m_dialog, "buttonClicked|b\n");
    EXPECT_EQ(BuildDialogAnswer(m_scrollChild, nullptr),
              "action|dialog_return\ndialog_name|S\na|5|\nbuttonClicked|b\n\nt|Hello\n");
}

TEST_F(DialogAnswerTest, EachInputKindWithItsEscaping)
{
    AddEntry(m_scrollChild, "input_string|one", "InputTextRender", "x|y");
    AddEntry(m_scrollChild, "input_string|pass", "InputTextRender", "se|cr\net");
    AddEntry(m_scrollChild, "multi_input_string|box", "InputAreaRender", "p\nq|r");
    AddCheck(m_scrollChild, "input_checkbox|on", true);
    AddCheck(m_scrollChild, "input_checkbox|off", false);
    AddCheck(m_scrollChild, "input_checkicon|icon", true);
    // Names that only look like inputs are not reported, nor is a check box's caption, which is
    // named after its box.
    AddCheck(m_scrollChild, "checkbox|no", true);
    AddEntry(m_scrollChild, "input_stringx", "InputTextRender", "no");
    m_scrollChild->GetEntityByName("input_checkbox|on")->AddEntity(new Entity("input_checkbox|on_text"));
    m_scrollChild->AddEntity(new Entity("input_string|nocomponent"));
    EXPECT_EQ(BuildDialogAnswer(m_scrollChild, nullptr),
              "action|dialog_return\ndialog_name|S\n"
              "one|x[y\npass|se[cr\net\nbox|p<CR>q[r\non|1\noff|0\nicon|1\n");
}

TEST_F(DialogAnswerTest, DepthFirstOrderAndRepeatedKeys)
{
    Entity* panel = m_scrollChild->AddEntity(new Entity("panel"));
    AddEntry(panel, "input_string|k", "InputTextRender", "inner");
    AddEntry(panel->AddEntity(new Entity("deeper")), "input_string|d", "InputTextRender", "deep");
    AddEntry(m_scrollChild, "input_string|k", "InputTextRender", "outer");
    std::map<std::string, std::string> values;
    EXPECT_EQ(BuildDialogAnswer(m_scrollChild, &values),
              "action|dialog_return\ndialog_name|S\nk|inner\nd|deep\nk|outer\n");
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"d", "deep"}, {"k", "outer"}}));
}

TEST_F(DialogAnswerTest, LongDialogsStillReportEveryInput)
{
    // The input, then enough more to make a list past the damaged size, where the tree's own
    // lookups see nothing.
    AddCheck(m_scrollChild, "input_checkbox|last", true);
    for (int i = 0; i < 1100; ++i)
        EntityTestAccess::AppendChildBeyondBound(m_scrollChild, new Entity("label"));
    EXPECT_EQ(BuildDialogAnswer(m_scrollChild, nullptr), "action|dialog_return\ndialog_name|S\nlast|1\n");
}

TEST_F(DialogAnswerTest, BareDialogAndMissingParts)
{
    EXPECT_EQ(BuildDialogAnswer(m_scrollChild, nullptr), "action|dialog_return\ndialog_name|S\n");
    EXPECT_EQ(BuildDialogAnswer(nullptr, nullptr), "");
    AppendDialogEmbedData(nullptr, "x");
    Entity lonely("lonely");
    AppendDialogEmbedData(&lonely, "x");
    EXPECT_FALSE(lonely.GetShared()->GetVarIfExists("embed_data"));
}

TEST(DialogActionTextTest, LocalActionsOfUrlButtons)
{
    const std::pair<const char*, const char*> store[] = {
        {"shop", "action|storenavigate\nitem|shop\n"},
        {"shop/hats", "action|storenavigate\nitem|shop\nselection|hats\n"},
        {"shop/hats/more", "action|storenavigate\nitem|shop\nselection|hats\n"},
        {"", "action|storenavigate\nitem|\n"},
    };
    for (const auto& [prompt, text] : store)
        EXPECT_EQ(DialogStoreNavigateText(prompt), text) << prompt;
    const std::pair<const char*, const char*> community[] = {
        {"t", "action|communitytabs\ntype|t\n"},
        {"t/catAB", "action|communitytabs\ntype|t\ncategory|AB\n"},
        {"t/AB", "action|communitytabs\ntype|t\nselection|AB\n"},
        {"t/catAB/s", "action|communitytabs\ntype|t\ncategory|AB\nselection|s\n"},
        // A part 2 shorter than "cat" gives an empty category rather than a read past its end.
        {"t/x/s", "action|communitytabs\ntype|t\ncategory|\nselection|s\n"},
        {"a/b/c/d", ""},
    };
    for (const auto& [prompt, text] : community)
        EXPECT_EQ(DialogCommunityTabsText(prompt), text) << prompt;
}

}  // namespace
