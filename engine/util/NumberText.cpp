// Numbers as text; see NumberText.h.
#include "engine/util/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

// The value as a default output string stream writes it.
template <typename T>
std::string StreamText(T value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

std::string LongToString(int32_t value)
{
    return StreamText(value);
}

std::string UIntToString(uint32_t value)
{
    return StreamText(value);
}

std::string FloatToString(float value)
{
    return StreamText(value);
}

std::string Vec2ToString(const CL_Vec2<float>& v)
{
    return FormatString("%.2f, %.2f", v.x, v.y);
}

std::string Vec3ToString(const CL_Vec3& v)
{
    return FormatString("%.3f, %.3f, %.3f", v.x, v.y, v.z);
}

std::string RectToString(const CL_Rect<float>& r)
{
    return FormatString("%.3f, %.3f, %.3f, %.3f", r.left, r.top, r.right, r.bottom);
}

std::string FormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string out;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        out.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    return out;
}

std::string FormatGroupedNumber(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 9);
    const std::string printed = FormatString("%.9f", std::fabs(value));
    const size_t point = printed.find('.');
    const std::string digits = printed.substr(0, point);

    std::string out;
    if (value < 0)
        out += '-';
    for (size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        const size_t left = digits.size() - i - 1;
        if (left > 0 && left % 3 == 0)
            out += ',';
    }
    if (decimals > 0 && point != std::string::npos)
        out += printed.substr(point, static_cast<size_t>(decimals) + 1);
    return out;
}

std::string FloatToGroupedString(float value, int decimals)
{
    return FormatGroupedNumber(value, decimals);
}

std::string FormatBigNumber(int32_t high, int32_t low)
{
    constexpr int64_t kBillion = 1000000000;
    int64_t h = high;
    int64_t l = low;
    if (l >= kBillion) {
        h += l / kBillion;
        l %= kBillion;
    }
    if (h > 0 && l < 0) {
        // A negative low part borrows from the high part, so the nine digits stay digits.
        const int64_t borrow = (-l + kBillion - 1) / kBillion;
        h -= borrow;
        l += borrow * kBillion;
    }
    if (h <= 0)
        return FormatGroupedNumber(static_cast<double>(l), 0);
    return FormatString("%lld,%03lld,%03lld,%03lld", static_cast<long long>(h),
                        static_cast<long long>(l / 1000000), static_cast<long long>(l / 1000 % 1000),
                        static_cast<long long>(l % 1000));
}

namespace {

// "<n><unit>" with the singular unit for 1; nothing for 0.
void AddDurationPart(std::vector<std::string>* parts, uint32_t n, const char* one, const char* many)
{
    if (n == 0)
        return;
    parts->push_back(UIntToString(n) + (n == 1 ? one : many));
}

}  // namespace

std::string FormatDuration(uint32_t seconds, bool longForm, bool showDays, bool showSeconds)
{
    const uint32_t s = seconds % 60;
    const uint32_t m = seconds / 60 % 60;
    const uint32_t totalHours = seconds / 3600;
    const uint32_t h = totalHours % 24;
    const uint32_t d = seconds / 86400;

    if (longForm) {
        if (seconds == 0)
            return "None";
        std::vector<std::string> parts;
        AddDurationPart(&parts, d, " day", " days");
        AddDurationPart(&parts, h, " hour", " hours");
        AddDurationPart(&parts, m, " min", " mins");
        if (showSeconds)
            AddDurationPart(&parts, s, " secs", " secs");
        if (parts.empty())
            return "Now!";
        std::string out = parts[0];
        for (size_t i = 1; i < parts.size(); ++i)
            out += ", " + parts[i];
        return out;
    }

    if (h == 0 && d == 0)
        return FormatString("%u:%02u", m, s);
    if (showDays)
        return FormatString("%u:%02u:%02u", d, h, m);
    if (showSeconds)
        return FormatString("%u:%02u:%02u", totalHours, m, s);
    return FormatString("%u:%02u", totalHours, m);
}

std::string BytesToHexString(const uint8_t* bytes, size_t count)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0x0F];
    }
    return out;
}
