// Readers of the key|value texts the server sends. A key is simply the prefix to look for,
// separator included ("msg|", "player_chat="); keys compare byte for byte. Every reader leaves its
// output untouched when the key is missing.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/util/OutsideNumberReads.h"

#include <cstdint>
#include <string>

// Finds match number `occurrence` (from 1) of `key` and copies the value after it, up to the first
// "\r", "\n" or the text's end. With `lineStartOnly` a match must start the text or follow "\n",
// "\r" or "|"; other matches are skipped without being counted. The text ends at its first 0 byte.
bool GetKeyValueString(const std::string& text, const std::string& key, std::string* value, int occurrence = 1,
                       bool lineStartOnly = false);
// The number readers note each key they look up (OutsideNumberReads.h), there or not.
// The value's leading decimal integer (optional sign; 0 without digits).
bool GetKeyValueInt(const std::string& text, const NumberSource& key, int32_t* value);
// "x|y": false, with a console warning and y = 0, when the value has no "|".
bool GetKeyValueVector2(const std::string& text, const NumberSource& key, CL_Vec2<float>* value);
// "a|b|c|d": false, with a log line and four zeros, when the value has fewer than four parts.
bool GetKeyValueRect(const std::string& text, const NumberSource& key, CL_Rect<float>* value);

// The leading decimal integer of a text: an optional sign, then digits up to the first other byte;
// 0 without digits; values beyond the 32-bit range saturate. Noted as StringToInt is.
int32_t ParseLeadingInt(const std::string& text, const NumberSource& source = {});
