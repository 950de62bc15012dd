// The bounded reader of id-value list texts; see IdValueLists.h.
#include "avatar/IdValueLists.h"

#include "engine/core/Log.h"
#include "engine/util/OutsideNumberReads.h"
#include "engine/util/TextUtils.h"

#include <charconv>
#include <vector>

namespace {

// Each read is noted (OutsideNumberReads.h) with the function that reads the list.
bool ReadWholeInt(const std::string& text, int32_t* out, const NumberSource& source = {})
{
    NoteOutsideNumberRead(source);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, *out);
    return error == std::errc() && stop == end;
}

// Reads the pairs of one section into `into`; false when a number is malformed or there are too many
// pairs, counting `pairs` over the whole text.
bool ReadIdValuePairs(const std::string& section, char pairSeparator, char keySeparator, IdValueMap& into,
                      size_t& pairs)
{
    std::vector<std::string> pieces;
    SplitStringByChar(section, &pieces, pairSeparator);
    for (const std::string& piece : pieces) {
        std::vector<std::string> parts;
        SplitStringByChar(piece, &parts, keySeparator);
        if (parts.size() < 2)
            continue;
        int32_t id = 0;
        int32_t value = 0;
        if (++pairs > kMaxIdValuePairs || !ReadWholeInt(parts[0], &id) || !ReadWholeInt(parts[1], &value))
            return false;
        into[id] = value;
    }
    return true;
}

}  // namespace

IdValueMap ParseIdValueLists(const std::string& text, char pairSeparator, char keySeparator, char sectionSeparator,
                             char countSeparator, IdValueMap* second, int32_t* number)
{
    std::vector<std::string> sections;
    SplitStringByChar(text, &sections, sectionSeparator);
    if (sections.empty())
        return {};
    IdValueMap first;
    IdValueMap secondRead;
    int32_t count = 0;
    size_t pairs = 0;
    bool valid = ReadIdValuePairs(sections[0], pairSeparator, keySeparator, first, pairs);
    if (valid && sections.size() > 1) {
        std::vector<std::string> parts;
        SplitStringByChar(sections[1], &parts, countSeparator);
        if (parts.size() >= 2)
            valid = ReadWholeInt(parts[1], &count) && count >= 0;
        if (valid && !parts.empty())
            valid = ReadIdValuePairs(parts[0], pairSeparator, keySeparator, secondRead, pairs);
    }
    if (!valid) {
        LogMessage("Id-value list refused: a malformed number or more than %zu pairs", kMaxIdValuePairs);
        return {};
    }
    if (second)
        *second = std::move(secondRead);
    if (number)
        *number = count;
    return first;
}
