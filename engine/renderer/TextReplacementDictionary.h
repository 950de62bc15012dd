// The text-replacement dictionary: the program-wide table of aliases (emoticon codes and words)
// that the server sends, each with the text that replaces it in displayed text and a flag that
// says whether this player may use it. The game thread fills and reads it; nothing is locked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

struct TextReplacementDictionary {
    // Both tables are keyed by the alias list as the server sent it: one alias or several joined
    // by commas, e.g. "cat,kitty".
    std::unordered_map<std::string, std::string> replacements;
    std::unordered_map<std::string, bool> allowed;
    // A number the server sends with each table; stored, not interpreted.
    int32_t dataNumber = 0;
};

// The program's one dictionary, created empty on first use.
TextReplacementDictionary& GetTextReplacementDictionary();

// Replaces the dictionary's contents with the entries of `message`: entries joined by "&", each
// "aliases|replacement|allowed". Entries without exactly three fields, or with an empty alias list
// or replacement, are skipped, and so are those whose alias list or replacement is longer than
// kMaxTextReplacementPartLength. For an alias list given twice the first replacement and the last
// allowed flag count. Reading stops once kMaxTextReplacements entries are kept: the entries after
// them are refused (a later repeat of a kept list too), with a log line.
void LoadTextReplacements(TextReplacementDictionary& dictionary, const std::string& message);

// The allowed flag stored under exactly `alias`; false when there is none. An alias that shares
// its entry with others is found only under the whole list.
bool IsAliasAllowed(const TextReplacementDictionary& dictionary, const std::string& alias);

// A copy of `text` with every occurrence of every alias replaced by its entry's replacement; with
// `onlyAllowed`, aliases that IsAliasAllowed refuses stay. Empty aliases match nothing, an alias
// that the replacement itself contains is not replaced again inside the inserted text, and the
// text never grows beyond kMaxReplacedTextLength, so no dictionary can make this run without end.
std::string ApplyTextReplacements(const TextReplacementDictionary& dictionary, const std::string& text,
                                  bool onlyAllowed);

// A copy of `text` without any occurrence of an alias that IsAliasAllowed refuses.
std::string RemoveDisallowedAliases(const TextReplacementDictionary& dictionary, const std::string& text);

// The longest text ApplyTextReplacements makes; a replacement that would pass it is not made.
inline constexpr size_t kMaxReplacedTextLength = 64 * 1024;
// The entries a dictionary keeps. Every console line, bubble and label is rewritten with every
// entry, so the table's size is a cost on every text; the game's emoticon tables hold a few
// hundred entries.
inline constexpr size_t kMaxTextReplacements = 1024;
// The longest alias list or replacement kept: an emoticon's codes and its picture's colour-coded
// name take a few dozen bytes.
inline constexpr size_t kMaxTextReplacementPartLength = 256;
