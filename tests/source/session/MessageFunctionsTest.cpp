// The server's texts for the player: console lines lose their tags and go through the replacements
// and the word filter, chat lines keep only the speaker and what was said, a talk bubble for nobody
// is logged, a super broadcast fills the console and opens its dialog, and a new replacement table
// applies to the texts after it.
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/TextManager.h"
#include "tests/support/game/ConsoleLineText.h"
#include "tests/support/game/GameSessionTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Each test calls a server function by name straight on the game logic, with no packet sent, and
// then reads what the call left behind: console lines, the text manager, the log or the entity
// tree. The constructor starts the client first, because every call goes through the game logic.
class MessageFunctionsTest : public testsupport::GameSessionTest {
protected:
    MessageFunctionsTest() { StartClient(); }

    // The list is taken by value so that a test can hand over a temporary, while the function
    // still gets a pointer to a list it may write to.
    void Call(const std::string& name, VariantList list) { GameLogic()->GetFunction(name)->Call(&list); }

    // Looks for the whole line, as SystemLine gives it, anywhere in the console. Neither the order
    // of lines nor a repeated one makes a difference here.
    bool ConsoleShows(const std::string& line)
    {
        const std::vector<std::string> lines = ConsoleLines();
        return std::find(lines.begin(), lines.end(), testsupport::SystemLine(line)) != lines.end();
    }
};

TEST_F(MessageFunctionsTest, ConsoleLinesLoseTheirTagsAndPassTheFilters)
{
    struct Case {
        const char* sent;
        const char* shown;
    };
    // A numeric CP or PL tag disappears, but "PL:x1_" holds no number and stays as text. The
    // bracketed part of a CT tag takes the place of the "[S]" at the front, and "player_chat="
    // goes while the speaker before it stays.
    const Case cases[] = {
        {"CP:2_PL:15_Hello", "`7[S] ``Hello"},
        {"CP:0_PL:4_OID:_CT:[W]_ <`wBob``> hi", "`6[W]`` <`wBob``> hi"},
        {"PL:x1_text", "`7[S] ``PL:x1_text"},
        {"you shit", "`7[S] ``you "},
        {"CT:[W]_ <`wBob``> player_chat=hello there\n", "`6[W]`` <`wBob``> hello there"},
    };
    for (const Case& c : cases) {
        Call("OnConsoleMessage", VariantListFromOne(VariantFromString(c.sent)));
        const std::vector<std::string> lines = ConsoleLines();
        // Stops the test when the console is empty, since back() on an empty vector is undefined.
        ASSERT_FALSE(lines.empty());
        // The word filter's symbols start at a random place of their cycle.
        EXPECT_EQ(lines.back().substr(0, std::string(c.shown).size()), c.shown) << c.sent;
    }
    // The loop compares beginnings, so anything left after the expected text would pass there. The
    // equal length shows that the last row's line feed is gone too, which ties this check to that
    // row staying last in the table.
    EXPECT_EQ(ConsoleLines().back().size(), std::string("`6[W]`` <`wBob``> hello there").size());
}

TEST_F(MessageFunctionsTest, ThePersistentNpcMessageIsSetFrozenByItsHighlightAndReleased)
{
    TextManager& texts = *GameLogic()->GetTextManager();
    Call("OnPersistentNPCMessage",
         VariantListFromThree(VariantFromUint32(5), VariantFromString("hello"), VariantFromUint32(2)));
    ASSERT_NE(texts.GetPersistentMessage(), nullptr);
    EXPECT_FALSE(texts.GetPersistentMessage()->m_bFrozen) << "only a highlight of exactly 1 freezes";
    EXPECT_EQ(texts.GetPersistentMessage()->m_tileIndex, 5);
    // A second call replaces what the first one set: the newest line now reads "again", and the
    // highlight of 1 freezes the message that 2 had left free.
    Call("OnPersistentNPCMessage",
         VariantListFromThree(VariantFromUint32(6), VariantFromString("again"), VariantFromUint32(1)));
    EXPECT_TRUE(texts.GetPersistentMessage()->m_bFrozen);
    EXPECT_EQ(texts.GetPersistentMessage()->m_lines.back().text, "again");

    const struct {
        uint32_t touch;
        const char* shown;
    } inputs[] = {{0, "click"}, {1, "tap"}};
    // The same call carries both wordings, and the "touch" variable picks one when the call is
    // made: 0 shows the second argument, 1 the third.
    for (const auto& input : inputs) {
        m_app->GetVar("touch")->SetUint32(input.touch);
        Call("OnPersistentNPCMessageInputDependent",
             VariantListFromThree(VariantFromUint32(6), VariantFromString("click"), VariantFromString("tap")));
        EXPECT_EQ(texts.GetPersistentMessage()->m_lines.back().text, input.shown) << input.touch;
    }
    Call("OnClearNPCMessage", VariantList());
    // Clearing is expected to end the freeze, not to remove the message: the getter's result is
    // still dereferenced here.
    EXPECT_FALSE(texts.GetPersistentMessage()->m_bFrozen);
}

TEST_F(MessageFunctionsTest, ATalkBubbleForNobodyIsLogged)
{
    Call("OnTalkBubble", VariantListFromTwo(VariantFromUint32(77), VariantFromString("CP:0_hi :)")));
    EXPECT_TRUE(Logged("Unable to find netObj 77"));
}

TEST_F(MessageFunctionsTest, ASuperBroadcastFillsTheConsoleAndOpensItsDialog)
{
    // The first line names the speaker and the second the world, both used in the header. Each
    // later line with text becomes a console line of its own.
    Call("OnSDBroadcast", VariantListFromTwo(VariantFromString("Ann\nSTART\nCome and see\n\nthe castle"),
                                             VariantFromUint32(1)));
    EXPECT_TRUE(ConsoleShows("`w** `2Super Duper Broadcast`` from `$Ann`` (in `$START``) ** :``"));
    EXPECT_TRUE(ConsoleShows("`w**** `#Come and see``"));
    EXPECT_TRUE(ConsoleShows("`w**** `#the castle``"));
    // The console lines are checked straight after the call, but the dialog is looked up after the
    // client has run for a while.
    RunFor(100);
    EXPECT_NE(GetEntityRoot()->GetEntityByName("GenericDialog"), nullptr);
}

TEST_F(MessageFunctionsTest, ANewReplacementTableAppliesToLaterTexts)
{
    // The entry's first piece is the text to find and its second what replaces it, so "(wave) all"
    // is shown as "hello all".
    Call("OnEmoticonDataChanged", VariantListFromTwo(VariantFromInt32(3), VariantFromString("(wave)|hello|1")));
    Call("OnConsoleMessage", VariantListFromOne(VariantFromString("(wave) all")));
    EXPECT_TRUE(ConsoleShows("hello all"));
    Call("OnEmoticonDataChanged", VariantListFromTwo(VariantFromInt32(4), VariantFromString("")));
}

}  // namespace
