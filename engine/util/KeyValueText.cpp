// Key/value tables; see KeyValueText.h.
#include "engine/util/KeyValueText.h"

#include "engine/util/TextUtils.h"

#include <vector>

namespace {

// Piece i, or an empty text when there are fewer pieces.
const std::string& PieceOrEmpty(const std::vector<std::string>& pieces, size_t i)
{
    static const std::string kEmpty;
    return i < pieces.size() ? pieces[i] : kEmpty;
}

// The value of `key` split at ","; false when the key is absent.
bool GetCommaPair(const KeyValueTable& table, const std::string& key, std::string* first,
                  std::string* second)
{
    auto found = table.find(key);
    if (found == table.end())
        return false;
    std::vector<std::string> pieces;
    SplitStringByChar(found->second, &pieces, ',');
    *first = PieceOrEmpty(pieces, 0);
    *second = PieceOrEmpty(pieces, 1);
    return true;
}

}  // namespace

KeyValueTable ParseKeyValueText(const std::string& text, char lineDelimiter, char fieldDelimiter)
{
    KeyValueTable table;
    std::vector<std::string> lines;
    SplitStringByChar(text, &lines, lineDelimiter);
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        std::vector<std::string> fields;
        SplitStringByChar(line, &fields, fieldDelimiter);
        table.emplace(PieceOrEmpty(fields, 0), PieceOrEmpty(fields, 1));
    }
    return table;
}

std::string GetKeyValueWithDefault(const KeyValueTable& table, const std::string& key,
                                   const std::string& defaultValue)
{
    auto found = table.find(key);
    return found == table.end() ? defaultValue : found->second;
}

float GetKeyValueFloat(const KeyValueTable& table, const NumberSource& key, float defaultValue)
{
    NoteOutsideNumberRead(key);
    auto found = table.find(std::string(key.key));
    return found == table.end() ? defaultValue : StringToFloat(found->second, key);
}

int32_t GetKeyValueInt(const KeyValueTable& table, const NumberSource& key, int32_t defaultValue)
{
    NoteOutsideNumberRead(key);
    auto found = table.find(std::string(key.key));
    return found == table.end() ? defaultValue : StringToInt(found->second, key);
}

CL_Vec2<float> GetKeyValueVec2(const KeyValueTable& table, const NumberSource& key,
                               const CL_Vec2<float>& defaultValue)
{
    NoteOutsideNumberRead(key);
    std::string x;
    std::string y;
    if (!GetCommaPair(table, std::string(key.key), &x, &y))
        return defaultValue;
    return {StringToFloat(x, key), StringToFloat(y, key)};
}

CL_Vec2<int> GetKeyValueIntPair(const KeyValueTable& table, const NumberSource& key,
                                const CL_Vec2<int>& defaultValue)
{
    NoteOutsideNumberRead(key);
    std::string x;
    std::string y;
    if (!GetCommaPair(table, std::string(key.key), &x, &y))
        return defaultValue;
    return {StringToInt(x, key), StringToInt(y, key)};
}
