// The tribute texts' record and the filter word list file.
#include "items/PlayerTribute.h"
#include "items/ProfanityFilterList.h"

#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/HeadlessTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using PlayerTributeTest = testsupport::HeadlessTest;
using ProfanityFilterListTest = testsupport::HeadlessTest;

// Checks two loaders that replace what they held before. PlayerTribute::Load reads two texts, each
// a two-byte length with the low byte first and then that many characters, and changes nothing
// when the data is cut short. ProfanityFilterList::LoadFromFile reads one word per line and,
// unlike the tribute, ends up empty when the file is empty or missing.
TEST_F(PlayerTributeTest, ReadsTwoTextsAndIgnoresWhatFollows)
{
    PlayerTribute tribute;
    tribute.hash = 42;
    // The first length is 0, giving an empty text; the second is 3, giving "Sub". The bytes x and
    // y after it are not an error.
    const Bytes data = {0, 0, 3, 0, 'S', 'u', 'b', 'x', 'y'};
    ASSERT_TRUE(tribute.Load(data.data(), data.size()));
    EXPECT_EQ(tribute.texts[0], "");
    EXPECT_EQ(tribute.texts[1], "Sub");
    tribute.Clear();
    EXPECT_EQ(tribute.texts[1], "");
    // Clear empties the texts but leaves the hash alone.
    EXPECT_EQ(tribute.hash, 42);
}

TEST_F(PlayerTributeTest, DataEndingInsideATextKeepsThePreviousTexts)
{
    const Bytes good = {2, 0, 'O', 'K', 1, 0, '!'};
    // In order: no data, half a length, a length of 5 with two characters, a missing second text,
    // and a second length of 9 with one character.
    const Bytes cases[] = {
        {},
        {2},
        {5, 0, 'a', 'b'},
        {2, 0, 'h', 'i'},
        {2, 0, 'h', 'i', 9, 0, 'x'},
    };
    for (const Bytes& data : cases) {
        PlayerTribute tribute;
        ASSERT_TRUE(tribute.Load(good.data(), good.size()));
        // The log is emptied for each case, so a refusal found below belongs to this one.
        m_system.DebugOutput().Clear();
        EXPECT_FALSE(tribute.Load(data.empty() ? nullptr : data.data(), data.size())) << data.size();
        // In the last two cases the first text, "hi", is complete, yet "OK" must stay. Both texts
        // have to be read in full before either is stored.
        EXPECT_EQ(tribute.texts[0], "OK");
        EXPECT_EQ(tribute.texts[1], "!");
        EXPECT_TRUE(Logged("Player tribute refused"));
    }
}

TEST_F(ProfanityFilterListTest, EachLoadReplacesTheListWithTheFilesWords)
{
    const std::string unix = m_save.File("unix.dat");
    const std::string windows = m_save.File("windows.dat");
    // The file has no line break at its end, and the last word must still be taken.
    testsupport::WriteBytes(unix, Bytes{'b', 'a', 'd', '\n', '\n', 'w', 'o', 'r', 's', 'e'});
    // The carriage return must go along with the line feed, or "bad" would keep it and the blank
    // line would count as a word.
    testsupport::WriteBytes(windows, Bytes{'b', 'a', 'd', '\r', '\n', '\r', '\n', 'w', 'o', 'r', 's', 'e'});

    ProfanityFilterList fromUnix;
    ProfanityFilterList fromWindows;
    // The 1 means success and is not a word count, as the file holds two words.
    EXPECT_EQ(fromUnix.LoadFromFile(unix), 1);
    EXPECT_EQ(fromWindows.LoadFromFile(windows), 1);
    // An empty line is no word: masking it would match everywhere.
    EXPECT_EQ(fromUnix.GetWords(), (std::vector<std::string>{"bad", "worse"}));
    EXPECT_EQ(fromWindows.GetWords(), fromUnix.GetWords());

    // A second connect loads the file again in place of what is there.
    EXPECT_EQ(fromUnix.LoadFromFile(unix), 1);
    // Appending instead of replacing would give 4 here.
    EXPECT_EQ(fromUnix.GetWords().size(), 2u);

    const std::string empty = m_save.File("empty.dat");
    testsupport::WriteBytes(empty, {});
    EXPECT_EQ(fromUnix.LoadFromFile(empty), 0);
    EXPECT_TRUE(fromUnix.GetWords().empty());
    // A file that cannot be found returns 0 and also drops the words loaded before.
    EXPECT_EQ(fromWindows.LoadFromFile(m_save.File("missing.dat")), 0);
    EXPECT_TRUE(fromWindows.GetWords().empty());
}

}  // namespace
