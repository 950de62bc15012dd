#include "source/store/MarkupLines.h"

#include "engine/util/TextUtils.h"
#include "source/session/KeyValueGetters.h"

std::vector<MarkupFields> SplitMarkupLines(const std::string& markup)
{
    std::vector<std::string> lines;
    SplitStringByChar(markup, &lines, '\n');
    std::vector<MarkupFields> split;
    split.reserve(lines.size());
    for (std::string& line : lines) {
        std::erase(line, '\r');
        split.push_back(line.empty() ? MarkupFields() : SplitString(line, "|"));
    }
    return split;
}

int32_t ParseMarkupNumber(const std::string& field)
{
    const size_t start = field.find_first_not_of(" \t\n\v\f\r");
    return start == std::string::npos ? 0 : ParseLeadingInt(field.substr(start));
}
