// Numbers, vectors, durations and bytes as text, and printf-style formatting into a string.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/core/CL_Vec3.h"

#include <cstddef>
#include <cstdint>
#include <string>

std::string LongToString(int32_t value);
std::string UIntToString(uint32_t value);

// A float as a default output stream writes it: at most six significant digits, fixed or
// exponent form as the stream chooses ("0.5", "3.05", "1e+07").
std::string FloatToString(float value);

std::string Vec2ToString(const CL_Vec2<float>& v);  // "%.2f, %.2f"
std::string Vec3ToString(const CL_Vec3& v);         // "%.3f, %.3f, %.3f"
std::string RectToString(const CL_Rect<float>& r);  // "%.3f, %.3f, %.3f, %.3f"

// printf-style formatting into a string of any length; empty when the format cannot be applied.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// |value| with `decimals` digits after the point (0 to 9; further digits are dropped, not
// rounded), commas between groups of three integer digits, "-" in front when negative:
// 1234567.891 with 2 decimals gives "1,234,567.89".
std::string FormatGroupedNumber(double value, int decimals);
std::string FloatToGroupedString(float value, int decimals);

// high * 1,000,000,000 + low with grouping commas; a high part that is not above 0 is not shown.
std::string FormatBigNumber(int32_t high, int32_t low);

// A duration in the long form ("2 days, 3 hours, 4 mins, 5 secs", "None", "Now!") or the clock
// form ("1:05", "1:02:05").
std::string FormatDuration(uint32_t seconds, bool longForm, bool showDays, bool showSeconds);

// Two upper-case hexadecimal digits per byte, in order.
std::string BytesToHexString(const uint8_t* bytes, size_t count);
