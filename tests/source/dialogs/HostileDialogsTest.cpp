// Dialogs a lying server floods the client with: captchas replace each other instead of stacking,
// dialogs of megabytes lay out a bounded part, requests in a row and battle dialogs replacing
// each other keep a bounded number alive, and mark-up numbers at the ends of an int build safely.
// The ping after each is answered.
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "source/dialogs/DialogCustomElements.h"
#include "source/session/GameLogicComponent.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HostileDialogsTest : public testsupport::HostileServerTest {
protected:
    void Call(const std::string& name, const std::string& markup)
    {
        m_server.SendCall(VariantListFromTwo(VariantFromString(name), VariantFromString(markup)));
    }

    // The content ("scroll_child") of the dialog a request with `markup` opened, once the ping after
    // it is answered; null, failing the test, when there is none.
    Entity* OpenDialogContent(const std::string& markup)
    {
        Call("OnDialogRequest", markup);
        EXPECT_TRUE(AnswersPing());
        Entity* dialog = GetEntityRoot()->GetEntityByName("GenericDialog");
        Entity* content = dialog ? dialog->GetEntityByName("scroll_child") : nullptr;
        EXPECT_NE(content, nullptr) << "the dialog's content";
        return content;
    }

    // Children of "GUI" with that name.
    size_t CountUnderGui(const std::string& name)
    {
        size_t count = 0;
        for (Entity* child : GetEntityRoot()->GetEntityByName("GUI")->GetChildren())
            count += child->GetName() == name ? 1 : 0;
        return count;
    }

    // Every entity under "GUI", in every list however long: what the dialogs alive cost.
    size_t EntitiesUnderGui() { return testsupport::SurveyEntityTree(GetEntityRoot()->GetEntityByName("GUI")).entities; }

    static constexpr const char* kCaptcha =
        "add_label|big|Are you human?|left|\nadd_text_input|captcha_answer|Answer:||32|\nend_dialog|captcha_submit||Submit|\n";
};

TEST_F(HostileDialogsTest, CaptchasReplaceEachOtherInsteadOfStacking)
{
    EnterWorld();
    const auto entitiesAfter = [&](int captchas) {
        for (int i = 0; i < captchas; ++i)
            Call("onShowCaptcha", kCaptcha);
        EXPECT_TRUE(AnswersPing());
        EXPECT_EQ(CountUnderGui("GenericDialog"), 1u);
        EXPECT_LE(CountUnderGui("GenericDialogClosing"), 4u);
        return EntitiesUnderGui();
    };
    const size_t few = entitiesAfter(10);
    const size_t many = entitiesAfter(2000);
    // Two thousand more cost no more than ten did: the interface holds one captcha and a few closing,
    // and the game menu one HUD bar, which each captcha takes away.
    EXPECT_LE(many, few + 50);
    // The last captcha closes (a first press may only close its answer's keyboard): the bar is back,
    // once.
    for (int press = 0; press < 2 && CountUnderGui("GenericDialog") > 0; ++press)
        PressBackKey();
    EXPECT_EQ(CountUnderGui("GenericDialog"), 0u);
    EXPECT_TRUE(AnswersPing());
}

TEST_F(HostileDialogsTest, ADialogOfMegabytesLaysOutABoundedPart)
{
    EnterWorld();
    std::string markup;
    while (markup.size() < 1300000)
        markup += "add_textbox|" + std::string(200, 'w') + "|left|\n";
    markup += "end_dialog|huge|Cancel|OK|\n";
    Entity* content = OpenDialogContent(markup);
    ASSERT_NE(content, nullptr);
    EXPECT_LE(content->GetChildren().size(), 310u);
    // The dialog's end was still read: it has its name.
    EXPECT_EQ(content->GetVar("returnName")->GetString(), "huge");
    EXPECT_TRUE(Logged("Dialog mark-up: "));
    EXPECT_TRUE(Logged(" lines refused beyond 300 lines or 65536 bytes"));
}

// Every end of a dialog builds its buttons: only the first is read, wherever it stands, and lines
// after it still are.
TEST_F(HostileDialogsTest, OnlyTheFirstEndOfADialogIsRead)
{
    EnterWorld();
    std::string markup = "add_label|big|Ends|left|\nend_dialog|first|Cancel|OK|\nadd_quick_exit|\n";
    for (int i = 0; i < 80000; ++i)
        markup += "end_dialog|again|No|Yes|\n";
    Entity* content = OpenDialogContent(markup);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GetVar("returnName")->GetString(), "first");
    EXPECT_NE(GetEntityRoot()->GetEntityByName("button_quick_exit"), nullptr);
    EXPECT_LE(content->GetChildren().size(), 10u);
    EXPECT_TRUE(Logged("Dialog mark-up: 80000 lines refused"));
}

// Tab strips hang beside their dialog under "GUI": a few per dialog, and a few fading out with the
// dialogs that closed.
TEST_F(HostileDialogsTest, TabStripsAreAFewPerDialog)
{
    EnterWorld();
    std::string strips;
    for (int i = 0; i < 290; ++i)
        strips += "start_custom_tabs|\nadd_label|small|Tab|left|\n";
    for (int i = 0; i < 4; ++i)
        Call("OnCardBattleDialogRequest", strips + "end_dialog|tabs|Cancel|OK|\n");
    ASSERT_TRUE(AnswersPing());
    EXPECT_EQ(CountUnderGui("DialogTabs"), kMaxDialogTabStrips);
    EXPECT_TRUE(Logged("Dialog mark-up: a tab strip beyond 4 in one dialog refused"));

    std::string four;
    for (int i = 0; i < 4; ++i)
        four += "start_custom_tabs|\nend_custom_tabs|\n";
    for (int i = 0; i < 300; ++i)
        Call("OnCardBattleDialogRequest", four + "end_dialog|tabs|Cancel|OK|\n");
    ASSERT_TRUE(AnswersPing());
    EXPECT_EQ(CountUnderGui("DialogTabs"), 4u);
}

TEST_F(HostileDialogsTest, DialogsInARowKeepABoundedNumberAlive)
{
    const char* battle = "add_label|big|Battle|left|\nembed_data|x|1\nembed_data|action|0\n"
                         "add_button|_button_passturn|Pass|noflags|0|0|\nend_dialog|card|||\n";
    EnterWorld();
    for (int i = 0; i < 2000; ++i)
        Call("OnDialogRequest", "add_label|big|Hello " + std::to_string(i) + "|left|\nend_dialog|d|Cancel|OK|\n");
    ASSERT_TRUE(AnswersPing());
    EXPECT_EQ(CountUnderGui("GenericDialog"), 1u);
    // Each battle dialog replaces the one before, which shrinks away: only a few do at once, well
    // below the thousand children at which the interface's list would count as damaged.
    for (int i = 0; i < 1100; ++i)
        Call("OnCardBattleDialogRequest", battle);
    ASSERT_TRUE(AnswersPing());
    EXPECT_EQ(CountUnderGui("GenericDialog"), 1u);
    EXPECT_LE(CountUnderGui("GenericDialogClosing"), 4u);
    EXPECT_LT(GetEntityRoot()->GetEntityByName("GUI")->GetChildren().size(), Entity::kDamagedListSize);
    PressBackKey();
    EXPECT_EQ(CountUnderGui("GenericDialog"), 0u);
    EXPECT_TRUE(AnswersPing()) << "the HUD bar is back once the last battle dialog closes";
}

// Each number is the int's highest or lowest: a sum or a negation of them must be made wide.
TEST_F(HostileDialogsTest, MarkupNumbersAtTheEndsOfAnIntBuildSafely)
{
    const char* lines[] = {
        "add_textured_progress_bar|game/tiles_page1.hxtex|0|2147483647|Full|1|4|fixed|128|0|0|32|32|0\n",
        "add_custom_button|team|icon:-2147483648;display:none\n",
        "add_label_with_ele_icon|small|Fire|left|-1|2147483647\n",
        "add_checkicon|team|Team|o|-2147483648|1|1\n",
    };
    EnterWorld();
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        Call("OnCardBattleDialogRequest", std::string(line) + "end_dialog|numbers|Cancel|OK|\n");
        ASSERT_TRUE(AnswersPing());
        EXPECT_NE(GetEntityRoot()->GetEntityByName("GenericDialog"), nullptr);
    }
}

}  // namespace
