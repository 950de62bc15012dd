// Key/value tables read from text: one entry per line, the key and the value split at a field
// delimiter ("a|1\nb|2").
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/util/OutsideNumberReads.h"

#include <cstdint>
#include <string>
#include <unordered_map>

using KeyValueTable = std::unordered_map<std::string, std::string>;

// Empty lines are skipped; a line's first field is the key, its second the value (empty when the
// line has none). When a key occurs again, the first value stays.
KeyValueTable ParseKeyValueText(const std::string& text, char lineDelimiter, char fieldDelimiter);

std::string GetKeyValueWithDefault(const KeyValueTable& table, const std::string& key,
                                   const std::string& defaultValue);
// The number readers note each key they look up (OutsideNumberReads.h), there or not.
float GetKeyValueFloat(const KeyValueTable& table, const NumberSource& key, float defaultValue);
int32_t GetKeyValueInt(const KeyValueTable& table, const NumberSource& key, int32_t defaultValue);
// "x,y"; a missing part reads as 0.
CL_Vec2<float> GetKeyValueVec2(const KeyValueTable& table, const NumberSource& key,
                               const CL_Vec2<float>& defaultValue);
CL_Vec2<int> GetKeyValueIntPair(const KeyValueTable& table, const NumberSource& key,
                                const CL_Vec2<int>& defaultValue);
