// The chat filters: emoticons removed in one pass, words masked past colour codes with the symbol
// cycle, a blank that also matches the text's end, and the server's word list replacing the built-in
// one rather than adding to it.
#include "source/App.h"
#include "source/items/ItemsAccess.h"
#include "source/items/ProfanityFilterList.h"
#include "source/session/ChatFilters.h"
#include "tests/support/game/GameSessionTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Checks the chat filters first as plain text functions on tables of input and expected output,
// then through a session whose word list and swear setting change. The table tests edit a string
// in place and need no application. The session test depends on its order, because each load
// decides which words the later calls mask.
TEST(ChatFiltersTest, EmoticonsGoInOnePass)
{
    struct Case {
        const char* text;
        const char* left;
    };
    // In "::))" the inner ":)" goes and the outer characters close up into a new ":)", which stays
    // because the text is not scanned again.
    const Case cases[] = {
        {"hi :)", "hi "},
        {":-))", ")"},
        {"::))", ":)"},
        {"a ;-) b :* c", "a  b  c"},
        {"no faces", "no faces"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        RemoveEmoticons(&text);
        EXPECT_EQ(text, c.left) << c.text;
    }
}

TEST(ChatFiltersTest, AWordIsMaskedPastColourCodesWithTheSymbolCycle)
{
    struct Case {
        const char* text;
        const char* word;
        const char* masked;
    };
    // The cycle runs @, !, #, ? and starts over, so five letters give "@!#?@". Colour codes are
    // kept and do not advance it. The dot in "F.UCK" stands for one arbitrary character, while "|"
    // matches itself.
    const Case cases[] = {
        {"you SHIT", "SHIT", "you @!#?"},
        {"you shit shit", "SHIT", "you @!#? @!#?"},
        {"`4SH`2IT!", "SHIT", "`4@!`2#?!"},
        {"a fuc", "FUC ", "a @!#"},
        {"a fuc b", "FUC ", "a @!#?b"},
        {"a fucb", "FUC ", "a fucb"},
        {"fxuck", "F.UCK", "@!#?@"},
        {"a|b", "|", "a@b"},
        {"sh", "SHIT", "sh"},
        {"`", "SHIT", "`"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        MaskFilterWord(&text, c.word, false);
        EXPECT_EQ(text, c.masked) << c.text << " / " << c.word;
    }
}

class ChatFiltersListTest : public testsupport::GameSessionTest {};

TEST_F(ChatFiltersListTest, TheServersListReplacesTheBuiltInOneAndTheSettingSwitchesTheFilter)
{
    GetProfanityWords()->LoadFromFile(m_save.Path().string() + "/missing.dat");
    EXPECT_EQ(ApplySwearFilter("bad shit", false), "bad @!#?");

    const std::string path = m_save.Path().string() + "/words.dat";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(path) << "BAD\n\n";
    GetProfanityWords()->LoadFromFile(path);
    GetProfanityWords()->LoadFromFile(path);
    // Two loads of the same file still leave one word, and the blank line adds none.
    EXPECT_EQ(GetProfanityWords()->GetWords().size(), 1u);
    EXPECT_EQ(ApplySwearFilter("bad shit", false), "@!# shit");

    m_app->GetVar("swearFilter")->SetUint32(0);
    EXPECT_EQ(ApplySwearFilterSetting("bad shit", false), "bad shit");
    m_app->GetVar("swearFilter")->SetUint32(1);
    EXPECT_EQ(ApplySwearFilterSetting("bad shit", false), "@!# shit");
    GetProfanityWords()->LoadFromFile(m_save.Path().string() + "/missing.dat");
}

}  // namespace
