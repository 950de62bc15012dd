// The chat filters; see ChatFilters.h.
#include "source/session/ChatFilters.h"

#include "engine/util/RandomUtils.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/items/ItemsAccess.h"
#include "source/items/ProfanityFilterList.h"

#include <cctype>
#include <iterator>
#include <vector>

namespace {

// Order matters: a longer text stands before a shorter one that it contains, as ">:(" before ":("
// and ":O.O" before ":O", or part of it would be left behind.
constexpr const char* kEmoticons[] = {":)", ":-)", "=)", ">:(", ":(", ":O.O", ":O", ":P", ":o", ":p",
                                      ":,(", ":'(", ":~(", ":/", ":,", ":D", ":|", ";)", ";-)", ":*"};

// Words the client masks when the server sent no list of its own.
constexpr const char* kBuiltInFilterWords[] = {
    "F.UCK",  "FU.CK",      "FUC.K",  "FUCK",     "FVCK",  "PHUCK",  "FUK",     "FCK",     "FUC ",  "F U C K",
    "CUNT",   "KUNT",       "KIKE",   "VAGINA",   "DICK",  "FAG",    "PHAG",    "COCKSUCKER", "MASTURBATE",
    "SHIT",   "COCK",       "NIGGER", "N1GGER",   "NIGGA", "NIGER",  "BITCH",   "BITC.H",  "B.ITCH", "BICH ",
    "ASSHOLE", "ASS HOLE",  "PENIS",  "PECKER",   "CLIT",  "TWAT",   "DILDO",   "QUEEF",   "PUSSY", "PUSSIES",
    "SIBAL",  "TANGA",      "BOBO ",  "GAGO",     "PORN",  "FITTA",  "|",
};
static_assert(std::size(kBuiltInFilterWords) == 46, "the built-in word list has 46 entries");

constexpr char kMaskSymbols[] = {'@', '!', '#', '?'};
constexpr char kColourCodeMark = '`';

// The text position after the letter at `position`, skipping a colour code first; `position` itself
// when the text ends there.
size_t SkipColourCodes(const std::string& text, size_t position)
{
    while (position < text.size() && text[position] == kColourCodeMark)
        position += 2;
    // A mark that ends the text gives size + 1, so callers must test with >= and not ==.
    return position;
}

// Whether the word matches from `start`; `end` becomes the position after the match's last letter.
bool MatchesWordAt(const std::string& text, size_t start, const std::string& word, size_t* end)
{
    size_t position = start;
    for (char letter : word) {
        position = SkipColourCodes(text, position);
        if (position >= text.size()) {
            // The end of the text stands in for a blank: "BOBO " matches the last word of "hi
            // bobo".
            if (letter != ' ')
                return false;
            continue;
        }
        // Only the text is upper-cased, so a lower-case letter in the word can't match. The cast
        // keeps bytes above 127 from reaching toupper as negative values, for which its behaviour
        // is undefined.
        const char found = static_cast<char>(std::toupper(static_cast<unsigned char>(text[position])));
        if (letter != '.' && letter != found)
            return false;
        ++position;
    }
    *end = position;
    return true;
}

}  // namespace

void RemoveEmoticons(std::string* text)
{
    // Each emoticon is removed from what the earlier ones left, so "::)P" becomes ":P" and then
    // nothing.
    for (const char* emoticon : kEmoticons)
        StringReplaceAll(emoticon, "", text);
}

void MaskFilterWord(std::string* text, const std::string& word, bool randomStart)
{
    // An empty word would match everywhere and never move the position on, so the loop below would
    // not end.
    if (word.empty() || text->size() < word.size())
        return;
    size_t position = 0;
    while (position < text->size()) {
        if ((*text)[position] == kColourCodeMark) {
            position += 2;
            continue;
        }
        size_t end = 0;
        if (!MatchesWordAt(*text, position, word, &end)) {
            ++position;
            continue;
        }
        // The cycle starts afresh for each match; from symbol 2, five letters become "#?@!#".
        size_t symbol = randomStart ? static_cast<size_t>(RandomInt(4)) : 0;
        size_t masked = 0;
        // Overwrites in place, so the text keeps its length. A blank in the word is masked too:
        // "BOBO " turns "bobo x" into "@!#?@x".
        for (size_t at = position; masked < word.size(); ++masked) {
            at = SkipColourCodes(*text, at);
            // Reached when a blank of the word was matched by the end of the text, which leaves no
            // character to mask.
            if (at >= text->size())
                break;
            (*text)[at++] = kMaskSymbols[symbol++ % std::size(kMaskSymbols)];
        }
        position += word.size();
    }
}

std::string ApplySwearFilter(const std::string& text, bool randomStart)
{
    std::string filtered = text;
    const std::vector<std::string>& serverWords = GetProfanityWords()->GetWords();
    if (!serverWords.empty()) {
        // The words run one after another on the same copy, so later words see the symbols that
        // earlier ones left.
        for (const std::string& word : serverWords)
            MaskFilterWord(&filtered, word, randomStart);
        return filtered;
    }
    for (const char* word : kBuiltInFilterWords)
        MaskFilterWord(&filtered, word, randomStart);
    return filtered;
}

std::string ApplySwearFilterSetting(const std::string& text, bool randomStart)
{
    App* app = GetExistingApp();
    // Without an App there is no setting to read, and the text passes unfiltered.
    if (!app || app->GetVar("swearFilter")->GetUint32() == 0)
        return text;
    return ApplySwearFilter(text, randomStart);
}
