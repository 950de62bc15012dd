// Filling the text-replacement dictionary from the server's message and rewriting texts with it.
// The message comes from outside: an empty alias or a replacement that contains its own alias must
// not make the rewriting loops run without end.
#include "engine/renderer/TextReplacementDictionary.h"

#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/util/TextPieces.h"
#include "engine/util/TextUtils.h"

namespace {

constexpr size_t kFieldCount = 3;
// Two parts of the longest kept, their separators and a flag of a few digits: anything longer is
// skipped unsplit.
constexpr size_t kMaxEntryLength = 2 * kMaxTextReplacementPartLength + 16;

// The aliases of an alias list; empty ones are left out, since they would match everywhere.
std::vector<std::string> AliasesOf(const std::string& aliasList)
{
    std::vector<std::string> aliases = SplitString(aliasList, ",");
    std::erase_if(aliases, [](const std::string& alias) { return alias.empty(); });
    return aliases;
}

// Replaces every occurrence of `alias` in `text`. After a replacement at p the search goes on from
// p + 1, so text after the insertion point is seen again, but never from a position where the whole
// alias would lie inside the inserted replacement: an alias found there could only be one the
// replacement brought in, and replacing it would repeat for ever.
void ReplaceAlias(const TextReplacementDictionary& dictionary, const std::string& alias,
                  const std::string& replacement, bool onlyAllowed, std::string* text)
{
    if (onlyAllowed && !IsAliasAllowed(dictionary, alias))
        return;
    const size_t step = replacement.size() >= alias.size() ? replacement.size() - alias.size() + 1 : 1;
    const bool grows = replacement.size() > alias.size();
    size_t position = text->find(alias);
    while (position != std::string::npos) {
        if (grows && text->size() + (replacement.size() - alias.size()) > kMaxReplacedTextLength)
            return;
        text->replace(position, alias.size(), replacement);
        position = text->find(alias, position + step);
    }
}

}  // namespace

TextReplacementDictionary& GetTextReplacementDictionary()
{
    static TextReplacementDictionary dictionary;
    return dictionary;
}

void LoadTextReplacements(TextReplacementDictionary& dictionary, const std::string& message)
{
    dictionary.replacements.clear();
    dictionary.allowed.clear();
    // Read entry by entry, so that reading stops once the table is full: a message of megabytes
    // is never split whole.
    TextPieces entries(message, '&');
    std::string_view entry;
    while (dictionary.replacements.size() < kMaxTextReplacements && entries.Next(&entry)) {
        if (entry.size() > kMaxEntryLength)
            continue;
        const std::vector<std::string> fields = SplitString(std::string(entry), "|");
        if (fields.size() != kFieldCount || fields[0].empty() || fields[1].empty() ||
            fields[0].size() > kMaxTextReplacementPartLength || fields[1].size() > kMaxTextReplacementPartLength)
            continue;
        dictionary.replacements.emplace(fields[0], fields[1]);
        dictionary.allowed[fields[0]] = StringToInt(fields[2]) != 0;
    }
    size_t refused = 0;
    while (entries.Next(&entry))
        refused += entry.empty() ? 0 : 1;
    if (refused > 0)
        LogMessage("Text replacement table: full at %zu entries; the %zu entries after them refused",
                   kMaxTextReplacements, refused);
}

bool IsAliasAllowed(const TextReplacementDictionary& dictionary, const std::string& alias)
{
    const auto found = dictionary.allowed.find(alias);
    return found != dictionary.allowed.end() && found->second;
}

std::string ApplyTextReplacements(const TextReplacementDictionary& dictionary, const std::string& text,
                                  bool onlyAllowed)
{
    std::string result = text;
    for (const auto& [aliasList, replacement] : dictionary.replacements) {
        for (const std::string& alias : AliasesOf(aliasList))
            ReplaceAlias(dictionary, alias, replacement, onlyAllowed, &result);
    }
    return result;
}

std::string RemoveDisallowedAliases(const TextReplacementDictionary& dictionary, const std::string& text)
{
    std::string result = text;
    for (const auto& entry : dictionary.replacements) {
        const std::vector<std::string> aliases = AliasesOf(entry.first);
        // Each pass erases the first occurrence of every refused alias; the text shrinks with every
        // erasure, so the passes end.
        bool erased = true;
        while (erased) {
            erased = false;
            for (const std::string& alias : aliases) {
                const size_t position = result.find(alias);
                if (position == std::string::npos || IsAliasAllowed(dictionary, alias))
                    continue;
                result.erase(position, alias.size());
                erased = true;
            }
        }
    }
    return result;
}
