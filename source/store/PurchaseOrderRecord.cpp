/*
 * Builds and reads back the text of an order record. Both builders pass each outside text through
 * OrderFieldValue before Line joins it to its key, so a record's only bars and line ends are the
 * ones added here. The checker and OrderRecordExtra split a record with SplitRecordLines and then
 * find lines by position, not by key: a change to the line order in a builder needs the same
 * change to the indexes in both readers.
 */
#include "source/store/PurchaseOrderRecord.h"

#include "engine/util/TextUtils.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string Line(const std::string& key, const std::string& value) { return key + "|" + value + kLineEnd; }

// The value ends in a bar of its own: 7 gives "count|7|" and the line end. IsFieldLine would
// refuse such a line.
std::string CountLine(int32_t number) { return Line("count", std::to_string(number) + "|"); }

// The record's lines without their ends; false when a line does not end with "\r\n" or holds a lone
// line break.
bool SplitRecordLines(const std::string& record, std::vector<std::string>* lines)
{
    size_t start = 0;
    // An empty record skips the loop and returns true with no lines, so callers test the number of
    // lines before indexing.
    while (start < record.size()) {
        const size_t end = record.find(kLineEnd, start);
        if (end == std::string::npos)
            return false;
        const std::string line = record.substr(start, end - start);
        if (line.find_first_of("\r\n") != std::string::npos)
            return false;
        lines->push_back(line);
        start = end + 2;
    }
    return true;
}

// "key|value" with a value free of bars.
bool IsFieldLine(const std::string& line, const std::string& key)
{
    return StringStartsWith(line, key + "|") && line.find('|', key.size() + 1) == std::string::npos;
}

}  // namespace

std::string OrderFieldValue(std::string text)
{
    std::erase_if(text, [](char c) { return c == '|' || c == '\r' || c == '\n'; });
    return text;
}

std::string MakeNormalOrderRecord(int32_t number, const std::string& itemName, const std::string& replyText,
                                  const std::string& currency)
{
    return Line("type", "NORMAL") + Line("id", OrderFieldValue(itemName)) + CountLine(number) +
           Line("extra", OrderFieldValue(replyText)) + Line("currency", OrderFieldValue(currency));
}

std::string MakeDelayedOrderRecord(int32_t number, const std::string& productId, const std::string& extra)
{
    std::string id = productId;
    // "hx_vitka_gem_5" becomes "gems_5"; an id without that text stays as it is.
    StringReplaceAll("hx_vitka_gem_", "gems_", &id);
    return Line("type", "DELAYED") + Line("id", OrderFieldValue(id)) + CountLine(number) + Line("extra", OrderFieldValue(extra));
}

bool IsWellFormedOrderRecord(const std::string& record, int32_t number)
{
    std::vector<std::string> lines;
    if (!SplitRecordLines(record, &lines) || lines.size() < 4)
        return false;
    const bool normal = lines[0] == "type|NORMAL" && lines.size() == 5 && IsFieldLine(lines[4], "currency");
    const bool delayed = lines[0] == "type|DELAYED" && lines.size() == 4;
    // The count line is compared as whole text, so for order 7 "count|07|" fails.
    return (normal || delayed) && IsFieldLine(lines[1], "id") && lines[2] + kLineEnd == CountLine(number) &&
           IsFieldLine(lines[3], "extra");
}

std::string OrderRecordExtra(const std::string& record)
{
    std::vector<std::string> lines;
    if (!SplitRecordLines(record, &lines) || lines.size() < 4 || !IsFieldLine(lines[3], "extra"))
        return {};
    // 6 is the length of "extra|".
    return lines[3].substr(6);
}

std::string MakePurchaseText(const std::string& record) { return "action|chaching\r\n" + record; }
