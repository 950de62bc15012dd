// The options of one field of a dialog line ("key:value;" pairs: a custom element's options, the
// custom layout's spacing), which hand out their numbers through the mark-up's number table
// (DialogMarkupNumbers.h): each number is read at its place, the line's command, the field and the
// option's key (and the part of a comma pair or list). Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/util/KeyValueText.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class DialogOptions {
public:
    DialogOptions(std::string_view command, uint8_t field, const std::string& text);

    bool Has(const char* key) const;
    std::string Text(const char* key, const char* fallback = "") const;
    // The option's number; `fallback` without the option (and for a decimal that is no finite number).
    int32_t Integer(const char* key, int32_t fallback) const;
    float Decimal(const char* key, float fallback) const;
    // "x,y"; `fallback` without the option, a missing part reads as 0 (a decimal part that is no
    // finite number as the fallback's part).
    CL_Vec2<int> IntegerPair(const char* key, CL_Vec2<int> fallback) const;
    CL_Vec2<float> DecimalPair(const char* key, CL_Vec2<float> fallback) const;
    // A colour option "r,g,b,a", each part read as its number; false (nothing read) with fewer parts.
    bool Color(const char* key, std::array<int32_t, 4>* parts) const;
    // The colour option written again from its numbers, as the builders of texts take it; the text as
    // it stands when it has fewer parts.
    std::string ColorText(const char* key) const;

private:
    bool Pair(const char* key, std::string* x, std::string* y) const;

    std::string_view m_command;
    uint8_t m_field;
    KeyValueTable m_table;
};
