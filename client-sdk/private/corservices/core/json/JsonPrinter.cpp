// The JSON printer, writing straight into a chunked StringWriter.
#include "corservices/core/json/JsonPrinter.h"

#include "corservices/core/encoding/JsonEscape.h"
#include "corservices/core/helpers/NumberText.h"
#include "corservices/core/json/StringWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

namespace corservices {

namespace {

// 2^-52: how far a double may lie from an integer and still be printed as one.
constexpr double kEpsilon = 2.220446049250313080847e-16;
// Both rooms are upper bounds asked for before the length is known. An int needs at most 11
// characters ("-2147483648") and a terminator. The longest text printNumber puts into the 64 is a
// whole number below 1e60: a sign and 60 digits.
constexpr unsigned int kIntegerRoom = 21;
constexpr unsigned int kNumberRoom = 64;

void printValue(const cJSON* node, int depth, bool formatted, StringWriter& out);

void printNumber(const cJSON* node, StringWriter& out)
{
    const double value = node->valuedouble;
    const int integer = node->valueint;
    // valueint is used only when it agrees with valuedouble: 3.0 with 3 prints as an integer,
    // while 3.5 with 3 differs by 0.5 and falls through. A NaN fails every comparison here and an
    // infinity is never near an int, so both reach the isfinite test below.
    if (std::fabs(integer - value) <= kEpsilon && value <= 2147483647.0 && value >= -2147483648.0) {
        char* at = out.beginWrite(kIntegerRoom);
        IntToText(integer, at, kIntegerRoom);
        // The length comes from strlen, so this relies on IntToText leaving a terminator within
        // the room.
        out.endWrite(at + std::strlen(at));
        return;
    }
    char* at = out.beginWrite(kNumberRoom);
    char* end;
    if (!std::isfinite(value)) {
        // JSON has no word for these; null keeps the text readable by every peer.
        std::memcpy(at, "null", 4);
        end = at + 4;
    } else if (std::fabs(std::floor(value) - value) <= kEpsilon && std::fabs(value) < 1e60) {
        // Whole numbers outside the range of an int land here, such as 3000000000. The 1e60 limit
        // keeps their digits within kNumberRoom; larger ones take the scientific form.
        end = DoubleToText(value, at, kNumberRoom, 0, false);
    } else if (std::fabs(value) < 1e-6 || std::fabs(value) > 1e9) {
        // As "%e" in the C locale, whatever locale the host runs in: at least two exponent digits, no padding.
        end = std::to_chars(at, at + kNumberRoom, value, std::chars_format::scientific, 6).ptr;
    } else {
        // What remains has a fraction and a magnitude from 1e-6 to 1e9, such as 2.5; 0.00000025
        // went the scientific way as 2.500000e-07.
        end = DoubleToText(value, at, kNumberRoom, 6, true);
    }
    out.endWrite(end);
}

// A missing text prints as the empty string, so that the document stays valid JSON.
void printString(const char* text, StringWriter& out)
{
    if (!text)
        text = "";
    // Unsigned, so that a UTF-8 byte of 0x80 or more stays positive when it is shifted to index
    // kHexDigits.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t length = 0;
    std::size_t escaped = 0;
    for (; bytes[length]; ++length) {
        const char escape = jsonEscapeOf(bytes[length]);
        if (escape)
            escaped += escape == 'u' ? 5 : 1;
    }
    char* at = out.beginWrite(length + escaped + 3);
    *at++ = '"';
    if (escaped == 0) {
        std::memcpy(at, text, length);
        at += length;
    } else {
        static constexpr char kHexDigits[] = "0123456789abcdef";
        for (std::size_t i = 0; i < length; ++i) {
            const unsigned char byte = bytes[i];
            const char escape = jsonEscapeOf(byte);
            if (!escape) {
                *at++ = static_cast<char>(byte);
                continue;
            }
            *at++ = '\\';
            *at++ = escape;
            if (escape == 'u') {
                *at++ = '0';
                *at++ = '0';
                *at++ = kHexDigits[byte >> 4];
                *at++ = kHexDigits[byte & 0xF];
            }
        }
    }
    *at++ = '"';
    out.endWrite(at);
}

void writeTabs(int count, StringWriter& out)
{
    for (int i = 0; i < count; ++i)
        out << '\t';
}

// Arrays stay on one line even when formatted, as in [1, 2]; depth matters only to objects nested
// inside.
void printArray(const cJSON* node, int depth, bool formatted, StringWriter& out)
{
    out << '[';
    for (const cJSON* element = node->child; element; element = element->next) {
        printValue(element, depth + 1, formatted, out);
        if (element->next) {
            out << ',';
            if (formatted)
                out << ' ';
        }
    }
    out << ']';
}

// Formatted, each member takes a line one tab deeper than the closing brace, with a tab after its
// colon. An empty object still spans two lines, since the line break after the opening brace does
// not depend on members.
void printObject(const cJSON* node, int depth, bool formatted, StringWriter& out)
{
    out << '{';
    if (formatted)
        out << '\n';
    for (const cJSON* member = node->child; member; member = member->next) {
        if (formatted)
            writeTabs(depth + 1, out);
        printString(cJSON_GetKey(member), out);
        out << ':';
        if (formatted)
            out << '\t';
        printValue(member, depth + 1, formatted, out);
        if (member->next)
            out << ',';
        if (formatted)
            out << '\n';
    }
    if (formatted)
        writeTabs(depth, out);
    out << '}';
}

void printValue(const cJSON* node, int depth, bool formatted, StringWriter& out)
{
    if (!node)
        return;
    // Only the low byte selects the kind; higher bits of type do not affect the output.
    switch (node->type & 0xFF) {
    case cJSON_False:
        out << "false";
        break;
    case cJSON_True:
        out << "true";
        break;
    case cJSON_NULL:
        out << "null";
        break;
    case cJSON_Number:
        printNumber(node, out);
        break;
    case cJSON_String:
        printString(node->valuestring, out);
        break;
    case cJSON_Array:
        printArray(node, depth, formatted, out);
        break;
    case cJSON_Object:
        printObject(node, depth, formatted, out);
        break;
    default:
        break;
    }
}

BasicString<char> print(const cJSON* item, bool formatted)
{
    StringWriter out;
    printValue(item, 0, formatted, out);
    // The content is taken from the writer as an rvalue, so nothing may be written to it
    // afterwards. For a null item it is empty, as printValue wrote nothing.
    return std::move(out).getContent();
}

}  // namespace

BasicString<char> cJSON_Print(const cJSON* item)
{
    return print(item, true);
}

BasicString<char> cJSON_PrintUnformatted(const cJSON* item)
{
    return print(item, false);
}

}  // namespace corservices
