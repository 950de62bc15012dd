// The menus' mark-up lines and numbers; see MarkupLines.h.
#include "source/store/MarkupLines.h"

#include "engine/core/Log.h"
#include "engine/util/TextUtils.h"
#include "source/session/KeyValueGetters.h"

#include <algorithm>

std::vector<MarkupFields> SplitMarkupLines(const std::string& markup)
{
    std::vector<MarkupFields> split;
    size_t bytes = 0;
    size_t refused = 0;
    for (size_t start = 0; start < markup.size();) {
        const size_t end = std::min(markup.find('\n', start), markup.size());
        const size_t length = end - start;
        const size_t at = start;
        start = end + 1;
        if (markup.find_first_not_of('\r', at) >= end)
            continue;
        if (split.size() >= kMaxMarkupLines || bytes + length > kMaxMarkupBytes) {
            ++refused;
            continue;
        }
        bytes += length;
        std::string line = markup.substr(at, length);
        std::erase(line, '\r');
        split.push_back(SplitString(line, "|"));
    }
    if (refused > 0)
        LogMessage("Menu mark-up: %zu lines refused beyond %zu lines or %zu bytes", refused, kMaxMarkupLines,
                   kMaxMarkupBytes);
    return split;
}

int32_t ParseMarkupNumber(const std::string& field)
{
    const size_t start = field.find_first_not_of(" \t\n\v\f\r");
    return start == std::string::npos ? 0 : ParseLeadingInt(field.substr(start));
}
