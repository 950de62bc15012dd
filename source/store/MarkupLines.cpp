// The menus' mark-up lines and numbers; see MarkupLines.h.
#include "source/store/MarkupLines.h"

#include "engine/core/Log.h"
#include "engine/util/TextUtils.h"
#include "source/session/KeyValueGetters.h"

#include <algorithm>

namespace {

// The command of a line as its fields give it, carriage returns dropped.
std::string_view LineCommand(std::string_view line)
{
    // The result is a view into the line, so it must not outlive the mark-up text. A line without
    // "|" is all command, and one with nothing but carriage returns before the "|" gives an empty
    // view.
    std::string_view command = line.substr(0, line.find('|'));
    const size_t first = command.find_first_not_of('\r');
    command = first == std::string_view::npos ? std::string_view() : command.substr(first);
    while (!command.empty() && command.back() == '\r')
        command.remove_suffix(1);
    return command;
}

bool IsKeptCommand(std::string_view line, std::span<const std::string_view> keptCommands)
{
    return std::find(keptCommands.begin(), keptCommands.end(), LineCommand(line)) != keptCommands.end();
}

}  // namespace

MarkupPage ReadMarkupPage(const std::string& markup, std::span<const std::string_view> keptCommands,
                          MarkupCommandTest readsCommand)
{
    MarkupPage page;
    size_t bytes = 0;
    size_t keptLines = 0;
    size_t keptBytes = 0;
    for (size_t start = 0; start < markup.size();) {
        // A last line without a newline ends at the text's size; start then passes that size and
        // the loop ends.
        const size_t end = std::min(markup.find('\n', start), markup.size());
        const size_t length = end - start;
        const size_t at = start;
        start = end + 1;
        // The search gives npos or a place at or past end when the line is empty or all carriage
        // returns, so such a line uses up no limit.
        if (markup.find_first_not_of('\r', at) >= end)
            continue;
        const std::string_view piece(markup.data() + at, length);
        // Kept lines stand in page.lines too, so they are subtracted to count the ordinary ones.
        // The limits are tested line by line: with 262100 bytes used, a line of 100 is refused,
        // yet a later one of 40 still fits. Kept commands use this allowance first and their own
        // once it is full.
        if (page.lines.size() - keptLines < kMaxMarkupLines && bytes + length <= kMaxMarkupBytes) {
            bytes += length;
        } else if (keptLines < kMaxKeptMarkupLines && keptBytes + length <= kMaxKeptMarkupBytes &&
                   IsKeptCommand(piece, keptCommands)) {
            ++keptLines;
            keptBytes += length;
        } else {
            ++page.refused;
            if (!readsCommand || readsCommand(LineCommand(piece)))
                ++page.refusedRead;
            continue;
        }
        std::string line(piece);
        std::erase(line, '\r');
        page.lines.push_back(SplitString(line, "|"));
    }
    if (page.refused > 0)
        LogMessage("Menu mark-up: %zu lines refused beyond %zu lines or %zu bytes", page.refused, kMaxMarkupLines,
                   kMaxMarkupBytes);
    return page;
}

std::vector<MarkupFields> SplitMarkupLines(const std::string& markup) { return ReadMarkupPage(markup).lines; }

int32_t ParseMarkupNumber(const std::string& field, const NumberSource& source)
{
    const size_t start = field.find_first_not_of(" \t\n\v\f\r");
    return start == std::string::npos ? 0 : ParseLeadingInt(field.substr(start), source);
}

int32_t ReadMarkupNumber(const MarkupNumber& row, const MarkupFields& fields, const NumberSource& where)
{
    const std::string key = std::string(row.command) + "|" + std::to_string(row.field);
    // The read is noted before the field is looked up, so a line too short for it is noted as well
    // and then gives 0.
    NoteOutsideNumberRead(where.WithKey(key));
    return row.field < fields.size() ? ParseMarkupNumber(fields[row.field], where.WithKey(key)) : 0;
}
