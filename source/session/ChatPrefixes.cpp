// The prefix strippers of console and talk-bubble texts.
#include "source/session/ChatPrefixes.h"

#include "engine/util/TextUtils.h"
#include "source/session/KeyValueGetters.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The value between `marker` and the first "_" after it (or the text's end), cutting the text
// through that "_"; none when the marker is missing or nothing follows it.
std::optional<std::string> CutMarkedValue(std::string* text, const std::string& marker)
{
    const size_t at = text->find(marker);
    if (at == std::string::npos)
        return std::nullopt;
    const size_t start = at + marker.size();
    if (start >= text->size())
        return std::nullopt;
    const size_t underscore = text->find('_', start);
    if (underscore == std::string::npos) {
        std::string value = text->substr(start);
        text->clear();
        return value;
    }
    std::string value = text->substr(start, underscore - start);
    text->erase(0, underscore + 1);
    return value;
}

}  // namespace

int32_t StripCPPrefix(std::string* text)
{
    const std::optional<std::string> value = CutMarkedValue(text, "CP:");
    return value ? ParseLeadingInt(*value, "CP") : 1;
}

std::string StripOIDPrefix(std::string* text) { return CutMarkedValue(text, "OID:").value_or(std::string()); }

int32_t StripPLPrefix(std::string* text)
{
    const std::string field = GetDelimitedField(*text, 0, '_');
    const std::vector<std::string> parts = SplitString(field, ":");
    if (parts.size() < 2 || parts[0] != "PL")
        return -1;
    const std::string& digits = parts[1];
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    text->erase(0, std::min(text->size(), field.size() + 1));
    return ParseLeadingInt(digits, "PL");
}
