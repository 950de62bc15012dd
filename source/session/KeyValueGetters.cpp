// The key|value readers of server texts.
#include "source/session/KeyValueGetters.h"

#include "engine/core/Log.h"
#include "engine/util/TextUtils.h"
#include "source/hud/ConsoleLog.h"

#include <limits>
#include <string_view>
#include <vector>

namespace {

// Finds a key by scanning the text byte by byte and takes the rest of its line as the value. The
// int, vector and rect readers build on that string lookup with its defaults, so they use the
// first match anywhere in the text, then convert what was found. They return false for a missing
// key, and the vector and rect readers also do so for a malformed value, in which case the output
// has been written.
bool IsLineStart(std::string_view text, size_t position)
{
    if (position == 0)
        return true;
    const char before = text[position - 1];
    return before == '\n' || before == '\r' || before == '|';
}

}  // namespace

bool GetKeyValueString(const std::string& text, const std::string& key, std::string* value, int occurrence,
                       bool lineStartOnly)
{
    const std::string_view view(text.c_str());
    int matchesSeen = 0;
    for (size_t position = 0; position < view.size(); ++position) {
        if (view.compare(position, key.size(), key) != 0)
            continue;
        // Passes over the matches before the wanted one: for occurrence 3, 1 < 3 and 2 < 3 skip
        // two matches, then 3 < 3 fails and the third is considered. An occurrence of 1 or less
        // takes the first.
        if (matchesSeen + 1 < occurrence) {
            ++matchesSeen;
            continue;
        }
        if (lineStartOnly && !IsLineStart(view, position))
            continue;
        const size_t start = position + key.size();
        // A key at the very end of the text finds no line break and yields an empty value, which
        // still counts as found.
        const size_t end = view.find_first_of("\r\n", start);
        *value = std::string(view.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        return true;
    }
    return false;
}

int32_t ParseLeadingInt(const std::string& text, const NumberSource& source)
{
    NoteOutsideNumberRead(source);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Clamping at each digit keeps the 64-bit product from overflowing however long the number
        // is. The cap is 2147483648, one above the positive maximum, so that -2147483648 can still
        // be reached.
        if (magnitude > int64_t{std::numeric_limits<int32_t>::max()} + 1)
            magnitude = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    }
    const int64_t result = negative ? -magnitude : magnitude;
    // Only the positive side can still be out of range here: "2147483648" becomes 2147483647,
    // while "-9999999999" was capped to -2147483648, which fits.
    if (result > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(result);
}

bool GetKeyValueInt(const std::string& text, const NumberSource& key, int32_t* value)
{
    NoteOutsideNumberRead(key);
    std::string found;
    if (!GetKeyValueString(text, std::string(key.key), &found))
        return false;
    *value = ParseLeadingInt(found, key);
    return true;
}

bool GetKeyValueVector2(const std::string& text, const NumberSource& key, CL_Vec2<float>* value)
{
    NoteOutsideNumberRead(key);
    std::string found;
    if (!GetKeyValueString(text, std::string(key.key), &found))
        return false;
    // x is written before the bar is looked for, so a value without one still changes x although
    // the result is false.
    value->x = StringToFloat(found, key);
    const size_t bar = found.find('|');
    if (bar == std::string::npos) {
        ConsoleLogWarning("Parm %s isn't formatted right", std::string(key.key).c_str());
        value->y = 0.0f;
        return false;
    }
    value->y = StringToFloat(found.substr(bar + 1), key);
    return true;
}

bool GetKeyValueRect(const std::string& text, const NumberSource& key, CL_Rect<float>* value)
{
    NoteOutsideNumberRead(key);
    std::string found;
    if (!GetKeyValueString(text, std::string(key.key), &found))
        return false;
    const std::vector<std::string> parts = SplitString(found, "|");
    // Parts beyond the fourth are ignored.
    if (parts.size() < 4) {
        LogMessage("not enough parts to make rect");
        *value = CL_Rect<float>(0.0f, 0.0f, 0.0f, 0.0f);
        return false;
    }
    *value = CL_Rect<float>(StringToFloat(parts[0], key), StringToFloat(parts[1], key), StringToFloat(parts[2], key),
                            StringToFloat(parts[3], key));
    return true;
}
