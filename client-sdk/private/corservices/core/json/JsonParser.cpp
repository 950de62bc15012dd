// The JSON parser. Every read stays inside the text: a string ends at its closing quote or at the terminator, and
// an escape whose digits would run past either ends the string there.
#include "corservices/core/json/JsonParser.h"

#include "corservices/core/encoding/HexDigit.h"
#include "corservices/core/json/JsonNodes.h"
#include "corservices/core/json/JsonTextArena.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace corservices {

namespace {

// Per thread, so that parses on different threads cannot see each other's failures.
thread_local const char* t_errorPosition = nullptr;

// The nodes and texts of one parse. Nodes come from the pools a batch at a time (one taking of the pools' lock per
// batch rather than per node), and what is left over goes back when the parse ends; texts come from the parse's
// own arena.
class NodeSupply {
public:
    NodeSupply() = default;
    ~NodeSupply()
    {
        if (m_next < m_count)
            JsonNodes::giveBack(m_nodes + m_next, m_count - m_next);
    }
    NodeSupply(const NodeSupply&) = delete;
    NodeSupply& operator=(const NodeSupply&) = delete;

    // Room for a text of `size` bytes, its terminator included; null when the host has no memory.
    char* text(std::size_t size) { return m_texts.allocate(size); }

    // A blank node, or null when none can be had.
    cJSON* take()
    {
        if (m_next == m_count) {
            m_count = JsonNodes::take(m_nodes, kBatch);
            m_next = 0;
            if (m_count == 0)
                return nullptr;
        }
        return m_nodes[m_next++];
    }

private:
    static constexpr std::uint32_t kBatch = 32;

    cJSON* m_nodes[kBatch];
    std::uint32_t m_count = 0;
    std::uint32_t m_next = 0;
    JsonTextArena m_texts;
};

const char* failAt(const char* position)
{
    t_errorPosition = position;
    return nullptr;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char* skipWhitespace(const char* in)
{
    if (!in)
        return nullptr;
    while (static_cast<unsigned char>(*in) >= 1 && static_cast<unsigned char>(*in) <= 32)
        ++in;
    return in;
}

// Beyond this an exponent only says "overflow" or "underflow"; it stops growing so it cannot overflow itself.
constexpr std::int64_t kExponentCap = 100000000;

// The decimal magnitude of a number beyond the range of a double: positive for one too large, negative for one
// too small. `integerDigits` counts the digits before the point; `fractionZeros` the zeros right after it.
std::int64_t outOfRangeMagnitude(std::int64_t integerDigits, std::int64_t fractionZeros, std::int64_t exponent)
{
    return (integerDigits > 0 ? integerDigits : -fractionZeros) + exponent;
}

// The grammar is the lenient one of the header; the value is the double nearest to the text read, however many
// digits it has. Beyond the range of a double a number reads as an infinity or a zero of its sign.
const char* parseNumber(cJSON* node, const char* in)
{
    const char* const start = in;
    const bool negative = *in == '-';
    if (negative)
        ++in;
    if (*in == '0')
        ++in;
    std::int64_t integerDigits = 0;
    if (*in >= '1' && *in <= '9') {
        for (; isDigit(*in); ++in)
            ++integerDigits;
    }
    std::int64_t fractionZeros = 0;
    if (*in == '.' && isDigit(in[1])) {
        ++in;
        for (; *in == '0'; ++in)
            ++fractionZeros;
        while (isDigit(*in))
            ++in;
    }
    std::int64_t exponent = 0;
    if (*in == 'e' || *in == 'E') {
        ++in;
        std::int64_t exponentSign = 1;
        if (*in == '+') {
            ++in;
        } else if (*in == '-') {
            exponentSign = -1;
            ++in;
        }
        for (; isDigit(*in); ++in) {
            if (exponent < kExponentCap)
                exponent = exponent * 10 + (*in - '0');
        }
        exponent *= exponentSign;
    }

    // A text without digits ("-", "-e5") reads as a zero of its sign: from_chars leaves the value alone then.
    const double sign = negative ? -1.0 : 1.0;
    double value = sign * 0.0;
    if (std::from_chars(start, in, value).ec == std::errc::result_out_of_range)
        value = outOfRangeMagnitude(integerDigits, fractionZeros, exponent) > 0 ? sign * HUGE_VAL : sign * 0.0;
    node->valuedouble = value;
    node->valueint = cJSON_IntegerOf(value);
    node->type = cJSON_Number;
    return in;
}

// The value of four hexadecimal digits; 0 when any of them is not one.
unsigned int parseHex4(const char* in)
{
    unsigned int code = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexDigitValue(in[i]);
        if (digit < 0)
            return 0;
        code = code << 4 | static_cast<unsigned int>(digit);
    }
    return code;
}

// Writes `code` as UTF-8 when it fits before `limit`; returns the new write position.
char* writeUtf8(char* out, const char* limit, unsigned int code)
{
    const int length = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    if (limit - out < length)
        return out;
    static constexpr unsigned char kLeadBytes[] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
    for (int i = length - 1; i > 0; --i) {
        out[i] = static_cast<char>(0x80 | (code & 0x3F));
        code >>= 6;
    }
    out[0] = static_cast<char>(kLeadBytes[length] | code);
    return out + length;
}

// The end of the string that starts at `start` (just after its opening quote): its closing quote, the terminator,
// or a backslash with nothing after it. `count` receives the number of characters, an escape counting once.
const char* findStringEnd(const char* start, std::size_t& count, bool& hasEscapes)
{
    // The bytes a string's scan stops at: its end, the terminator and the backslash of an escape. Everything
    // else, most of any text, is passed over with one test a byte.
    static constexpr auto kStops = [] {
        std::array<bool, 256> stops{};
        for (const unsigned char stop : {'\0', '"', '\\'})
            stops[stop] = true;
        return stops;
    }();
    std::size_t escapes = 0;
    const char* end = start;
    for (;;) {
        while (!kStops[static_cast<unsigned char>(*end)])
            ++end;
        if (*end != '\\' || !end[1])
            break;
        ++escapes;
        end += 2;
    }
    hasEscapes = escapes != 0;
    count = static_cast<std::size_t>(end - start) - escapes;
    return end;
}

// Decodes the text between `in` and `end` into `out`, never writing at or past `limit`. Returns the end of what
// was written.
char* decodeEscapes(const char* in, const char* end, char* out, const char* limit)
{
    while (in < end) {
        const char* backslash = static_cast<const char*>(std::memchr(in, '\\', static_cast<std::size_t>(end - in)));
        const char* runEnd = backslash ? backslash : end;
        const auto run = static_cast<std::size_t>(runEnd - in);
        if (run > static_cast<std::size_t>(limit - out))
            return out;
        std::memcpy(out, in, run);
        out += run;
        in = runEnd;
        if (in == end)
            return out;
        const char escaped = in[1];
        in += 2;
        if (out == limit)
            return out;
        switch (escaped) {
        case 'b':
            *out++ = '\b';
            break;
        case 'f':
            *out++ = '\f';
            break;
        case 'n':
            *out++ = '\n';
            break;
        case 'r':
            *out++ = '\r';
            break;
        case 't':
            *out++ = '\t';
            break;
        case 'u': {
            if (end - in < 4)
                return out;
            unsigned int code = parseHex4(in);
            in += 4;
            if (code == 0 || (code >= 0xDC00 && code <= 0xDFFF))
                break;
            if (code >= 0xD800 && code <= 0xDBFF) {
                if (end - in < 2 || in[0] != '\\' || in[1] != 'u')
                    break;
                if (end - in < 6)
                    return out;
                const unsigned int low = parseHex4(in + 2);
                in += 6;
                if (low < 0xDC00 || low > 0xDFFF)
                    break;
                code = 0x10000 + ((code & 0x3FF) << 10 | (low & 0x3FF));
            }
            out = writeUtf8(out, limit, code);
            break;
        }
        default:
            *out++ = escaped;
            break;
        }
    }
    return out;
}

// A string value, or with `asKey` the node's key (kept in the node when short, without a heap copy).
const char* parseString(cJSON* node, const char* in, bool asKey, NodeSupply& supply)
{
    if (*in != '"')
        return failAt(in);
    const char* start = in + 1;
    std::size_t count;
    bool hasEscapes;
    const char* end = findStringEnd(start, count, hasEscapes);

    const bool inNode = asKey && count < cJSON_ShortKeySize;
    if (inNode)
        cJSON_FreeKey(node);
    char* buffer = inNode ? node->shortKey : supply.text(count + 1);
    if (!buffer)
        return failAt(in);
    char* written = buffer + count;
    if (hasEscapes)
        written = decodeEscapes(start, end, buffer, buffer + count);
    else
        std::memcpy(buffer, start, count);
    *written = '\0';

    if (!inNode) {
        node->valuestring = buffer;
        if (asKey)
            cJSON_MoveValueToKey(node);
        else
            node->type = cJSON_String;
    }
    return *end == '\0' ? end : end + 1;
}

const char* parseValue(cJSON* node, const char* in, int depth, NodeSupply& nodes);

const char* parseArray(cJSON* node, const char* in, int depth, NodeSupply& nodes)
{
    if (*in != '[' || depth >= JsonMaxNestingDepth)
        return failAt(in);
    node->type = cJSON_Array;
    in = skipWhitespace(in + 1);
    if (*in == ']')
        return in + 1;
    cJSON* element = nullptr;
    for (;;) {
        cJSON* next = nodes.take();
        if (!next)
            return failAt(in);
        element = cJSON_LinkChild(node, element, next);
        in = skipWhitespace(parseValue(element, skipWhitespace(in), depth + 1, nodes));
        if (!in)
            return nullptr;
        if (*in == ']')
            return in + 1;
        if (*in != ',')
            return failAt(in);
        ++in;
    }
}

const char* parseObject(cJSON* node, const char* in, int depth, NodeSupply& nodes)
{
    if (*in != '{' || depth >= JsonMaxNestingDepth)
        return failAt(in);
    node->type = cJSON_Object;
    in = skipWhitespace(in + 1);
    if (*in == '}')
        return in + 1;
    cJSON* member = nullptr;
    for (;;) {
        cJSON* next = nodes.take();
        if (!next)
            return failAt(in);
        member = cJSON_LinkChild(node, member, next);
        in = skipWhitespace(parseString(member, skipWhitespace(in), true, nodes));
        if (!in)
            return nullptr;
        if (*in != ':')
            return failAt(in);
        in = skipWhitespace(parseValue(member, skipWhitespace(in + 1), depth + 1, nodes));
        if (!in)
            return nullptr;
        if (*in == '}')
            return in + 1;
        if (*in != ',')
            return failAt(in);
        ++in;
    }
}

const char* parseValue(cJSON* node, const char* in, int depth, NodeSupply& nodes)
{
    if (!in)
        return nullptr;
    switch (*in) {
    case 'n':
        if (std::strncmp(in, "null", 4) != 0)
            break;
        node->type = cJSON_NULL;
        return in + 4;
    case 'f':
        if (std::strncmp(in, "false", 5) != 0)
            break;
        node->type = cJSON_False;
        return in + 5;
    case 't':
        if (std::strncmp(in, "true", 4) != 0)
            break;
        node->type = cJSON_True;
        node->valueint = 1;
        return in + 4;
    case '"':
        return parseString(node, in, false, nodes);
    case '[':
        return parseArray(node, in, depth, nodes);
    case '{':
        return parseObject(node, in, depth, nodes);
    default:
        if (*in == '-' || isDigit(*in))
            return parseNumber(node, in);
        break;
    }
    return failAt(in);
}

}  // namespace

cJSON* cJSON_Parse(const char* text)
{
    return cJSON_ParseWithOpts(text, nullptr, 0);
}

cJSON* cJSON_ParseWithOpts(const char* text, const char** returnParseEnd, int requireNullTerminated)
{
    t_errorPosition = nullptr;
    if (!text)
        return nullptr;
    NodeSupply nodes;
    cJSON* root = nodes.take();
    if (!root)
        return nullptr;
    const char* end = parseValue(root, skipWhitespace(text), 0, nodes);
    if (end && requireNullTerminated) {
        end = skipWhitespace(end);
        if (*end)
            end = failAt(end);
    }
    if (!end) {
        cJSON_Delete(root);
        return nullptr;
    }
    if (returnParseEnd)
        *returnParseEnd = end;
    return root;
}

const char* cJSON_GetErrorPtr()
{
    return t_errorPosition;
}

}  // namespace corservices
