// Loading the server's text-replacement message and rewriting texts with it, including
// dictionaries that would make a naive rewriting loop run for ever.
#include "engine/renderer/TextReplacementDictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Entries are separated by '&' and their alias, replacement and flag by '|'. Each call builds a
// new dictionary, so no case sees the entries of another.
TextReplacementDictionary Loaded(const std::string& message)
{
    TextReplacementDictionary dictionary;
    LoadTextReplacements(dictionary, message);
    return dictionary;
}

TEST(LoadTextReplacements, SkipsMalformedEntriesAndKeepsFirstReplacementButLastFlag)
{
    struct Case {
        const char* message;
        size_t entries;
    };
    // An entry needs exactly three parts, with the alias and the replacement not empty. The last
    // row shows that an empty entry between two good ones is passed over without ending the
    // reading.
    const Case skipped[] = {
        {"", 0}, {"x|y", 0}, {"|y|1", 0}, {"x||1", 0}, {"x|y|1|2", 0}, {"&&", 0}, {"x|y|1&&z|w|0", 2},
    };
    for (const Case& c : skipped) {
        const TextReplacementDictionary dictionary = Loaded(c.message);
        EXPECT_EQ(dictionary.replacements.size(), c.entries) << c.message;
        // An entry whose flag is 0 is stored here too, as false, so both tables hold the same
        // number of entries.
        EXPECT_EQ(dictionary.allowed.size(), c.entries) << c.message;
    }

    // The repeated alias keeps "first" as its replacement but takes the flag of the later entry,
    // so it ends up allowed.
    const TextReplacementDictionary twice = Loaded("a|first|0&a|second|1");
    EXPECT_EQ(twice.replacements.at("a"), "first");
    EXPECT_TRUE(twice.allowed.at("a"));
}

TEST(LoadTextReplacements, ReadsTheFlagAsADecimalNumberAndReplacesEarlierContents)
{
    struct Case {
        const char* flag;
        bool allowed;
    };
    // Any number other than zero allows the alias, even -3. Leading spaces and trailing letters
    // are ignored, and text without a leading number counts as 0.
    const Case cases[] = {{"1", true}, {"0", false}, {"-3", true}, {" 7", true}, {"12abc", true},
                          {"abc", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsAliasAllowed(Loaded(std::string("a|b|") + c.flag), "a"), c.allowed) << "'" << c.flag << "'";

    TextReplacementDictionary dictionary = Loaded("a|b|1");
    LoadTextReplacements(dictionary, "c|d|1");
    EXPECT_EQ(dictionary.replacements.count("a"), 0u);
    EXPECT_FALSE(IsAliasAllowed(dictionary, "a"));
    EXPECT_TRUE(IsAliasAllowed(dictionary, "c"));
}

// A table from outside is read only until it is full; an entry too long to keep is skipped unread.
TEST(LoadTextReplacements, StopsReadingOnceTheTableIsFull)
{
    // The overlong entry comes first to show that it takes up no room: all kMaxTextReplacements
    // entries after it still fit.
    std::string message = std::string(3 * kMaxTextReplacementPartLength, 'x') + "&";
    for (size_t i = 0; i < kMaxTextReplacements; ++i)
        message += "(e" + std::to_string(i) + ")|e|0&";
    // One entry repeats a known alias and the other brings a new one. Since (e0) was loaded with
    // flag 0, reading the repeat would show as a flag turned to true.
    message += "(e0)|late|1&(late)|late|1";
    const TextReplacementDictionary dictionary = Loaded(message);
    EXPECT_EQ(dictionary.replacements.size(), kMaxTextReplacements);
    EXPECT_EQ(dictionary.replacements.count("(late)"), 0u);
    EXPECT_FALSE(IsAliasAllowed(dictionary, "(e0)")) << "a repeat after the table is full is not read";
    EXPECT_TRUE(IsAliasAllowed(Loaded("(e0)|e|0&(e0)|late|1"), "(e0)")) << "one before it is";
}

TEST(IsAliasAllowed, FindsOnlyTheWholeAliasListAsSent)
{
    // The key is the list with its comma, so a lookup of one member finds nothing, and neither
    // does a lookup of the replacement.
    const TextReplacementDictionary dictionary = Loaded("cat,kitty|dog|1");
    EXPECT_TRUE(IsAliasAllowed(dictionary, "cat,kitty"));
    EXPECT_FALSE(IsAliasAllowed(dictionary, "cat"));
    EXPECT_FALSE(IsAliasAllowed(dictionary, "dog"));
}

TEST(ApplyTextReplacements, ReplacesEveryAliasOfAListUnlessOnlyAllowedOnesMay)
{
    // Aliases are split at the commas only when rewriting. The smiley has no comma, so its single
    // alias equals its key and passes the allowed check, which no member of the cat list does.
    const TextReplacementDictionary dictionary = Loaded("cat,kitty|dog|1&bird|fish|0&:)|smile|1");
    struct Case {
        const char* text;
        bool onlyAllowed;
        const char* want;
    };
    const Case cases[] = {
        {"a cat and a kitty", false, "a dog and a dog"},
        // The allowed table holds "cat,kitty", not "cat" or "kitty" on their own.
        {"a cat and a kitty", true, "a cat and a kitty"},
        {"a bird", false, "a fish"},
        {"a bird", true, "a bird"},
        {"hi :) :)", true, "hi smile smile"},
        {"catcatcat", false, "dogdogdog"},
        {"", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyTextReplacements(dictionary, c.text, c.onlyAllowed), c.want) << c.text << " " << c.onlyAllowed;
}

// Dictionaries the server might send that would make a rewriting loop run without end.
TEST(ApplyTextReplacements, EndsForEmptyAliasesAndReplacementsThatContainTheirAlias)
{
    struct Case {
        const char* message;
        const char* text;
        const char* want;
    };
    // An empty alias would match at every position, so it is skipped while the others in its list
    // still work. A match lying wholly inside inserted text is left alone, which is why "cat"
    // becomes "catcat" once and stops. A match that reaches into the original text counts: "abbb"
    // turns into "aabb", then "aaab", then "aaaa".
    const Case cases[] = {
        {"cat,,kitty|dog|1", "a cat, a kitty", "a dog, a dog"},
        {"cat,|dog|1", "a cat", "a dog"},
        {",|dog|1", "a cat", "a cat"},
        {"cat|xcat|1", "a cat cat", "a xcat xcat"},
        {"cat|catcat|1", "cat", "catcat"},
        {"cat|cat|1", "cat cat", "cat cat"},
        {"a|aa|1", "aaa", "aaaaaa"},
        // Occurrences that run from the inserted text into the original one are still replaced.
        {"ab|aa|1", "abbb", "aaaa"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyTextReplacements(Loaded(c.message), c.text, false), c.want) << c.message << " on " << c.text;
}

TEST(ApplyTextReplacements, NeverGrowsTheTextBeyondTheLimit)
{
    // Replacing all 200 letters would give 200000 characters, so the limit has to stop the work
    // partway. The table is filled directly, without a flag, which is enough because the call does
    // not ask for allowed aliases only.
    const std::string wide(1000, 'b');
    TextReplacementDictionary dictionary;
    dictionary.replacements = {{"a", wide}};
    const std::string text(200, 'a');

    const std::string result = ApplyTextReplacements(dictionary, text, false);

    EXPECT_LE(result.size(), kMaxReplacedTextLength);
    // The first two occurrences were replaced in full, so the work runs from the front and a
    // replacement is not cut in two there.
    EXPECT_EQ(result.substr(0, 2000), wide + wide);
    EXPECT_EQ(result.back(), 'a');  // the occurrences past the limit stay as they were
}

TEST(RemoveDisallowedAliases, RemovesEveryOccurrenceOfEveryRefusedAlias)
{
    // Refusal is decided for each alias by itself, so "cat" and "kitty" are removed although their
    // list carries flag 1, while "ok" stays. The key "," splits into empty aliases only, so commas
    // in the text survive.
    const TextReplacementDictionary dictionary = Loaded("cat,kitty|dog|1&bird|fish|0&ok|fine|1&,|comma|0");
    struct Case {
        const char* text;
        const char* want;
    };
    // Only the alias goes and the spaces around it stay, so "bird bird kitty cat" leaves three
    // spaces. In "bibirdrd", taking out the inner "bird" joins "bi" and "rd" into a new one, which
    // is removed as well.
    const Case cases[] = {
        {"a bird, a cat", "a , a "},
        {"bird bird kitty cat", "   "},
        {"ok bird", "ok "},
        {"birdbird", ""},
        {"bibirdrd", ""},  // removing one occurrence can make another
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveDisallowedAliases(dictionary, c.text), c.want) << c.text;
}

// Comparing addresses, not contents, shows that what one caller loads through the reference is
// what another caller reads.
TEST(GetTextReplacementDictionary, IsOneObject)
{
    EXPECT_EQ(&GetTextReplacementDictionary(), &GetTextReplacementDictionary());
}

}  // namespace
