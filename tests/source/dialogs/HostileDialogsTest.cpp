// Dialogs a lying server floods the client with: captchas replace each other instead of stacking,
// dialogs within their line and byte bounds are built whole however many entities their lines make,
// lists of thousands of entries build a bounded dialog, dialogs of megabytes lay out a bounded part
// and say so, requests in a row and battle dialogs replacing each other keep a bounded number alive,
// and mark-up numbers at the ends of an int build safely. The ping after each is answered.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/ScreenUtils.h"
#include "source/dialogs/DialogCustomElements.h"
#include "source/dialogs/DialogRows.h"
#include "source/session/GameLogicComponent.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <functional>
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

    // Entities below `entity` for which `matches` holds, in every list.
    static size_t CountBelow(Entity* entity, const std::function<bool(Entity*)>& matches)
    {
        size_t count = 0;
        for (Entity* child : entity->GetChildren())
            count += (matches(child) ? 1 : 0) + CountBelow(child, matches);
        return count;
    }

    static size_t CountNamed(Entity* entity, const std::string& prefix)
    {
        return CountBelow(entity, [&](Entity* child) { return child->GetName().starts_with(prefix); });
    }

    static bool ShowsTextContaining(Entity* entity, const std::string& part)
    {
        return CountBelow(entity, [&](Entity* child) {
                   EntityComponent* text = child->GetComponentByName("TextBoxRender");
                   return text && text->GetVar("text")->GetString().find(part) != std::string::npos;
               }) > 0;
    }

    // Presses the dialog's OK once its buttons work (the dialog holds them back for 800 ms after it
    // opens: waited for in frames of 100 ms, as updating a dialog of many rows costs, and drawn only
    // once they work, as the player sees it before pressing), and waits for the answer to reach the
    // server.
    ::testing::AssertionResult AnsweredThroughOk(Entity* content, const std::string& dialogName)
    {
        Entity* ok = content->GetEntityByName("button_ok");
        if (!ok)
            return ::testing::AssertionFailure() << "the dialog has no OK button";
        DrawEveryFrame(false);
        for (int frame = 0; frame < 20 && IsButtonDisabledEntity(ok); ++frame)
            Frame(100);
        DrawEveryFrame(true);
        Frame();
        if (IsButtonDisabledEntity(ok))
            return ::testing::AssertionFailure() << "OK never worked";
        VariantList press;
        press.Get(1).SetEntity(ok);
        ok->GetFunction("OnButtonSelected")->Call(&press);
        const std::string answer = "action|dialog_return\ndialog_name|" + dialogName + "\n";
        if (!RunUntil([&] { return CountTexts(answer) == 1; }))
            return ::testing::AssertionFailure() << "no answer of " << dialogName << " reached the server";
        return ::testing::AssertionSuccess();
    }

    static std::string FriendLines(int count, int marks, const std::string& captionTail)
    {
        std::string lines;
        for (int i = 0; i < count; ++i) {
            lines += "add_friend_image_label_button|friend" + std::to_string(i) + "|Friend " + std::to_string(i) +
                     captionTail + "|game/tiles_page1.hxtex||1|0|32|" + (marks > 0 ? "true" : "false") + "|" +
                     (marks > 1 ? "true" : "false") + "|\n";
        }
        return lines;
    }

    static std::string ItemListLine(int entries)
    {
        std::string line = "add_label_with_icon_button_list|small|%s x %s|left|take_|itemID_itemAmount|";
        for (int i = 0; i < entries; ++i)
            line += std::to_string(kBlock) + "," + std::to_string(i + 1) + ",";
        return line + "\n";
    }

    static constexpr const char* kCaptcha =
        "add_label|big|Are you human?|left|\nadd_text_input|captcha_answer|Answer:||32|\nend_dialog|captcha_submit||Submit|\n";
};

// The dialogs of many rows, in a suite of their own so that they run beside the others.
class HostileLongDialogsTest : public HostileDialogsTest {};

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
    const size_t many = entitiesAfter(FloodLength(2000));
    // Two thousand more (fewer under the address sanitizer) cost no more than ten did: the interface
    // holds one captcha and a few closing, and the game menu one HUD bar, which each captcha takes away.
    EXPECT_LE(many, few + 50);
    // The last captcha closes (a first press may only close its answer's keyboard): the bar is back,
    // once.
    for (int press = 0; press < 2 && CountUnderGui("GenericDialog") > 0; ++press)
        PressBackKey();
    EXPECT_EQ(CountUnderGui("GenericDialog"), 0u);
    EXPECT_TRUE(AnswersPing());
}

// A captcha replaced at once: the field of the one shrinking away takes no keyboard its activation asked
// for, so the player's Escapes close the keyboard, then the captcha, whenever they come.
TEST_F(HostileDialogsTest, AReplacedCaptchasFieldTakesNoKeyboardFromThePlayersEscape)
{
    EnterWorld();
    for (int frames = 0; frames < 4; ++frames) {
        Call("onShowCaptcha", kCaptcha);
        Call("onShowCaptcha", kCaptcha);
        for (int frame = 0; frame < frames; ++frame)
            Frame();
        for (int press = 0; press < 2; ++press)
            PressBackKey();
        EXPECT_EQ(CountUnderGui("GenericDialog"), 0u) << "Escape twice, " << frames << " frames after the captchas";
        EXPECT_EQ(GetEntityWithNativeUIFocus(), nullptr);
    }
}

// What a dialog's line and byte bounds let through is built whole, however many entities its lines
// make: a friend button with both marks is five, an item list's entry two. No list refuses an entry,
// every row is there, nothing says the dialog was cut, and OK answers it.
TEST_F(HostileLongDialogsTest, DialogsWithinTheirBoundsAreBuiltWholeAndAnsweredThroughOk)
{
    ASSERT_TRUE(testsupport::CopyGeneratedGameFile(m_program.Path(), "game/tiles_page14.hxtex"));
    const struct {
        const char* what;
        std::string markup;
        const char* rowName;
        size_t rows;
    } cases[] = {
        {"200 friends, both marks", FriendLines(200, 2, ""), "_button_friend", 200},
        {"299 friends, both marks", FriendLines(299, 2, ""), "_button_friend", 299},
        {"250 friends, one mark", FriendLines(250, 1, ""), "_button_friend", 250},
        {"an item list of 499 entries", ItemListLine(499), "label", 499},
        {"an item list of 600 entries", ItemListLine(600), "label", 600},
    };
    EnterWorld();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "whole" + std::to_string(&c - cases);
        const std::string markup = c.markup + "end_dialog|" + name + "|Cancel|OK|\n";
        ASSERT_LE(markup.size(), 64u * 1024u);
        Entity* content = OpenDialogContent(markup);
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(CountNamed(content, c.rowName), c.rows);
        EXPECT_FALSE(ShowsTextContaining(content, "beyond what can be shown"));
        EXPECT_TRUE(AnsweredThroughOk(content, name));
        ASSERT_TRUE(AnswersPing());
    }
}

// Beyond its bounds a dialog refuses whole lines, says in the dialog that it was cut, and keeps its
// end, whose OK still answers it.
TEST_F(HostileLongDialogsTest, ADialogBeyondEveryBoundSaysItWasCutAndKeepsItsButtons)
{
    ASSERT_TRUE(testsupport::CopyGeneratedGameFile(m_program.Path(), "game/tiles_page14.hxtex"));
    EnterWorld();
    const std::string markup = FriendLines(400, 2, " " + std::string(200, 'w')) + ItemListLine(600) +
                               "end_dialog|cut|Cancel|OK|\n";
    ASSERT_GT(markup.size(), 64u * 1024u);
    Entity* content = OpenDialogContent(markup);
    ASSERT_NE(content, nullptr);
    const size_t friends = CountNamed(content, "_button_friend");
    EXPECT_GT(friends, 200u);
    EXPECT_LT(friends, 300u);
    EXPECT_NE(content->GetEntityByName("_button_friend" + std::to_string(friends - 1)), nullptr)
        << "the lines before the cut, in order";
    EXPECT_EQ(CountNamed(content, "label"), 0u) << "the item list is past the cut";
    EXPECT_TRUE(ShowsTextContaining(content, "beyond what can be shown"));
    EXPECT_TRUE(AnsweredThroughOk(content, "cut"));
    EXPECT_TRUE(AnswersPing());
}

// Lists of thousands of entries fit the byte bound: the dialog builds a bounded number of entities
// (a part of a list's row beyond at most), refuses the rest by whole entries and lines, says where
// it was cut, and keeps its end, whose OK answers it.
TEST_F(HostileLongDialogsTest, ListsOfThousandsOfEntriesBuildABoundedDialog)
{
    const auto upTo64KiB = [](const std::string& head, const std::string& entry) {
        std::string line = head;
        while (line.size() + entry.size() < 64 * 1024 - 64)
            line += entry;
        return line + "\n";
    };
    std::string hundredEntries;
    for (int i = 0; i < 100; ++i)
        hundredEntries += std::to_string(kBlock) + ",1,";
    std::string manyLists;
    while (manyLists.size() < 60 * 1024)
        manyLists += "add_label_with_icon_button_list|small|%s x %s|left|take_|itemID_itemAmount|" + hundredEntries + "\n";
    const struct {
        const char* what;
        std::string markup;
    } cases[] = {
        {"one item list of 64 KiB",
         upTo64KiB("add_label_with_icon_button_list|small|%s x %s|left|take_|itemID_itemAmount|",
                   std::to_string(kBlock) + ",1,")},
        {"a transmute list of 64 KiB",
         upTo64KiB("add_label_with_icon_button_list|small|%s: %s looks like %s|left|rm_|itemID_transID|",
                   std::to_string(kBlock) + "," + std::to_string(kBlock) + ",")},
        {"item lists of a hundred entries on every line", manyLists},
    };
    EnterWorld();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "bounded" + std::to_string(&c - cases);
        const std::string markup = c.markup + "end_dialog|" + name + "|Cancel|OK|\n";
        ASSERT_LE(markup.size(), 64u * 1024u);
        Entity* content = OpenDialogContent(markup);
        ASSERT_NE(content, nullptr);
        const size_t built = CountBelow(content, [](Entity*) { return true; });
        EXPECT_GT(built, kMaxDialogEntities / 2);
        EXPECT_LE(built, kMaxDialogEntities + 1000);
        EXPECT_TRUE(ShowsTextContaining(content, "beyond what can be shown"));
        EXPECT_TRUE(AnsweredThroughOk(content, name));
        ASSERT_TRUE(AnswersPing());
    }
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
    for (int i = 0; i < FloodLength(300); ++i)
        Call("OnCardBattleDialogRequest", four + "end_dialog|tabs|Cancel|OK|\n");
    ASSERT_TRUE(AnswersPing());
    EXPECT_EQ(CountUnderGui("DialogTabs"), 4u);
}

TEST_F(HostileDialogsTest, DialogsInARowKeepABoundedNumberAlive)
{
    const char* battle = "add_label|big|Battle|left|\nembed_data|x|1\nembed_data|action|0\n"
                         "add_button|_button_passturn|Pass|noflags|0|0|\nend_dialog|card|||\n";
    EnterWorld();
    for (int i = 0; i < FloodLength(2000); ++i)
        Call("OnDialogRequest", "add_label|big|Hello " + std::to_string(i) + "|left|\nend_dialog|d|Cancel|OK|\n");
    ASSERT_TRUE(AnswersPing());
    EXPECT_EQ(CountUnderGui("GenericDialog"), 1u);
    // Each battle dialog replaces the one before, which shrinks away: only a few do at once, well
    // below the thousand children at which the interface's list would count as damaged.
    for (int i = 0; i < FloodLength(1100); ++i)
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
