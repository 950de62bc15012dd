// A dialog line's options; see DialogOptions.h.
#include "source/dialogs/DialogOptions.h"

#include "engine/util/TextUtils.h"
#include "source/dialogs/DialogMarkupNumbers.h"

#include <vector>

// Splits one field's "key:value;" text into a table at construction and then answers lookups by
// key. Numbers go through the dialog number readers together with the command, field and key they
// came from, and pairs and colours add the index of the part. The two pair readers share Pair for
// the splitting, and ColorText builds on Color. The command is held as a view, so its text must
// outlive this object.
DialogOptions::DialogOptions(std::string_view command, uint8_t field, const std::string& text)
    : m_command(command), m_field(field), m_table(ParseKeyValueText(text, ';', ':'))
{
}

bool DialogOptions::Has(const char* key) const { return m_table.find(key) != m_table.end(); }

std::string DialogOptions::Text(const char* key, const char* fallback) const
{
    return GetKeyValueWithDefault(m_table, key, fallback);
}

int32_t DialogOptions::Integer(const char* key, int32_t fallback) const
{
    const auto found = m_table.find(key);
    return found == m_table.end() ? fallback : ReadDialogInteger({m_command, m_field, key}, found->second);
}

float DialogOptions::Decimal(const char* key, float fallback) const
{
    const auto found = m_table.find(key);
    return found == m_table.end() ? fallback : ReadDialogDecimal({m_command, m_field, key}, found->second, fallback);
}

bool DialogOptions::Pair(const char* key, std::string* x, std::string* y) const
{
    // The outputs are written only when the key is present, so on false the caller keeps its own
    // values. Parts after the second are dropped: "4,8,9" gives "4" and "8", while "4" alone gives
    // "4" and an empty y.
    const auto found = m_table.find(key);
    if (found == m_table.end())
        return false;
    std::vector<std::string> parts;
    SplitStringByChar(found->second, &parts, ',');
    *x = parts.size() > 0 ? parts[0] : std::string();
    *y = parts.size() > 1 ? parts[1] : std::string();
    return true;
}

CL_Vec2<int> DialogOptions::IntegerPair(const char* key, CL_Vec2<int> fallback) const
{
    std::string x;
    std::string y;
    if (!Pair(key, &x, &y))
        return fallback;
    return {ReadDialogInteger({m_command, m_field, key, 0}, x), ReadDialogInteger({m_command, m_field, key, 1}, y)};
}

CL_Vec2<float> DialogOptions::DecimalPair(const char* key, CL_Vec2<float> fallback) const
{
    std::string x;
    std::string y;
    if (!Pair(key, &x, &y))
        return fallback;
    return {ReadDialogDecimal({m_command, m_field, key, 0}, x, fallback.x),
            ReadDialogDecimal({m_command, m_field, key, 1}, y, fallback.y)};
}

bool DialogOptions::Color(const char* key, std::array<int32_t, 4>* parts) const
{
    std::vector<std::string> texts;
    SplitStringByChar(Text(key), &texts, ',');
    // The count is checked before anything is written, so a short list such as "255,0,0" leaves
    // the caller's array as it was. A fifth part is ignored.
    if (texts.size() < parts->size())
        return false;
    for (size_t i = 0; i < parts->size(); ++i)
        (*parts)[i] = ReadDialogInteger({m_command, m_field, key, static_cast<uint8_t>(i)}, texts[i]);
    return true;
}

std::string DialogOptions::ColorText(const char* key) const
{
    std::array<int32_t, 4> parts{};
    if (!Color(key, &parts))
        return Text(key);
    return std::to_string(parts[0]) + "," + std::to_string(parts[1]) + "," + std::to_string(parts[2]) + "," +
           std::to_string(parts[3]);
}
