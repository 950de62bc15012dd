// The JSON parser. Every read stays inside the text: a string ends at its closing quote or at the terminator, and
// an escape whose digits would run past either ends the string there.
#include "corservices/core/json/JsonParser.h"

#include "corservices/core/encoding/HexDigit.h"
#include "corservices/core/json/JsonNodes.h"
#include "corservices/core/json/JsonTextArena.h"
#include "corservices/core/log/LogStatement.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corservices {

namespace {

// Per thread, so that parses on different threads cannot see each other's failures.
thread_local const char* t_errorPosition = nullptr;
thread_local bool t_budgetRefused = false;

// The nodes and texts of one parse, and how far its text is known to go. Nodes come from the pools a batch at a
// time (one taking of the pools' lock per batch rather than per node), and what is left over goes back when the
// parse ends; texts come from the parse's own arena.
class ParseState {
public:
    explicit ParseState(const char* text) : m_clearEnd(text) {}
    ~ParseState()
    {
        if (m_next < m_count)
            JsonNodes::giveBack(m_nodes + m_next, m_count - m_next);
    }
    ParseState(const ParseState&) = delete;
    ParseState& operator=(const ParseState&) = delete;

    // A point at or after `in` (a place the parse has reached, so no terminator lies before it) before which the
    // text holds no terminator: at least 16 bytes on, or the terminator when that is nearer. The terminator is
    // looked for a stretch at a time ahead of the parse, so that the stretch is still at hand when the parse reads it.
    const char* clearEnd(const char* in)
    {
        if (m_clearEnd < in)
            m_clearEnd = in;
        while (m_clearEnd - in < 16 && !m_endFound) {
            const std::size_t run = strnlen(m_clearEnd, kLookAhead);
            m_clearEnd += run;
            m_endFound = run < kLookAhead;
        }
        return m_clearEnd;
    }

    // Room for a text of `size` bytes, its terminator included; null when the host has no memory.
    char* text(std::size_t size) { return m_texts.allocate(size); }

    // A blank node, or null when none can be had or the parse has taken its budget.
    cJSON* take()
    {
        if (m_taken == JsonMaxNodesPerParse) {
            m_overBudget = true;
            return nullptr;
        }
        if (m_next == m_count) {
            m_count = JsonNodes::take(m_nodes, kBatch);
            m_next = 0;
            if (m_count == 0)
                return nullptr;
        }
        ++m_taken;
        return m_nodes[m_next++];
    }
    bool isOverBudget() const { return m_overBudget; }

private:
    static constexpr std::uint32_t kBatch = 64;
    static constexpr std::size_t kLookAhead = 4096;

    const char* m_clearEnd;
    bool m_endFound = false;
    cJSON* m_nodes[kBatch];
    std::uint32_t m_count = 0;
    std::uint32_t m_next = 0;
    std::uint32_t m_taken = 0;
    bool m_overBudget = false;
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

// The largest integer below which every integer is exact in a double, and the powers of ten that are exact too: a
// product or quotient of two exact values is rounded once, so it is the double nearest to the number.
constexpr std::uint64_t kLargestExactInteger = std::uint64_t(1) << 53;
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::int64_t kLargestExactPower = std::size(kExactPowersOfTen) - 1;

// Digits read as one integer while every digit fits in it exactly.
struct Mantissa {
    std::uint64_t value = 0;
    bool exact = true;

    void add(char digit)
    {
        if (value <= (kLargestExactInteger - 9) / 10)
            value = value * 10 + static_cast<std::uint64_t>(digit - '0');
        else
            exact = false;
    }
};

// The grammar is the lenient one of the header; the value is the double nearest to the text read, however many
// digits it has. Beyond the range of a double a number reads as an infinity or a zero of its sign. Most numbers
// of a reply are worked out from their digits at once; the rest go through the full conversion.
const char* parseNumber(cJSON* node, const char* in)
{
    const char* const start = in;
    const bool negative = *in == '-';
    if (negative)
        ++in;
    if (*in == '0')
        ++in;
    Mantissa mantissa;
    std::int64_t integerDigits = 0;
    if (*in >= '1' && *in <= '9') {
        for (; isDigit(*in); ++in) {
            ++integerDigits;
            mantissa.add(*in);
        }
    }
    std::int64_t fractionZeros = 0;
    std::int64_t fractionDigits = 0;
    if (*in == '.' && isDigit(in[1])) {
        ++in;
        for (; *in == '0'; ++in) {
            ++fractionZeros;
            mantissa.add('0');
        }
        for (; isDigit(*in); ++in) {
            ++fractionDigits;
            mantissa.add(*in);
        }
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

    // A text without digits ("-", "-e5") reads as a zero of its sign, as any zero does.
    const double sign = negative ? -1.0 : 1.0;
    double value = sign * 0.0;
    const std::int64_t scale = exponent - fractionZeros - fractionDigits;
    if (mantissa.exact && (mantissa.value == 0 || (scale >= -kLargestExactPower && scale <= kLargestExactPower))) {
        const auto digits = static_cast<double>(mantissa.value);
        if (mantissa.value != 0)
            value = sign * (scale >= 0 ? digits * kExactPowersOfTen[scale] : digits / kExactPowersOfTen[-scale]);
    } else if (std::from_chars(start, in, value).ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone then.
        value = outOfRangeMagnitude(integerDigits, fractionZeros, exponent) > 0 ? sign * HUGE_VAL : sign * 0.0;
    }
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

// The first stop byte of a string at or after `in`: its closing quote, the backslash of an escape, or the
// terminator. Most of any text is passed over sixteen bytes at a time where the processor can, and nothing is read
// beyond the terminator.
const char* findStop(const char* in, ParseState& state)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    // Before the terminator there is no zero byte, so a block wholly before it only looks for the other two.
    for (const char* clear = state.clearEnd(in); clear - in >= 16; clear = state.clearEnd(in)) {
        for (; clear - in >= 16; in += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            const int stops =
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
            if (stops != 0)
                return in + std::countr_zero(static_cast<unsigned int>(stops));
        }
    }
#else
    (void)state;
#endif
    static constexpr auto kStops = [] {
        std::array<bool, 256> stops{};
        for (const unsigned char stop : {'\0', '"', '\\'})
            stops[stop] = true;
        return stops;
    }();
    while (!kStops[static_cast<unsigned char>(*in)])
        ++in;
    return in;
}

// The end of the string that starts at `start` (just after its opening quote): its closing quote, the terminator,
// or a backslash with nothing after it. `count` receives the number of characters, an escape counting once.
const char* findStringEnd(const char* start, ParseState& state, std::size_t& count, bool& hasEscapes)
{
    std::size_t escapes = 0;
    const char* end = start;
    for (;;) {
        end = findStop(end, state);
        if (*end != '\\' || !end[1])
            break;
        ++escapes;
        end += 2;
    }
    hasEscapes = escapes != 0;
    count = static_cast<std::size_t>(end - start) - escapes;
    return end;
}

// Copies `count` bytes, at least sizeof(Word) and at most twice that, as two overlapping words.
template <class Word>
void copyHeadAndTail(char* out, const char* in, std::size_t count)
{
    Word head;
    Word tail;
    std::memcpy(&head, in, sizeof(Word));
    std::memcpy(&tail, in + count - sizeof(Word), sizeof(Word));
    std::memcpy(out, &head, sizeof(Word));
    std::memcpy(out + count - sizeof(Word), &tail, sizeof(Word));
}

// Copies `count` bytes. The short texts most strings are move with a few fixed-size copies the compiler lays out
// in line, reading and writing only the bytes asked for.
void copyText(char* out, const char* in, std::size_t count)
{
    if (count > 16) {
        std::memcpy(out, in, count);
    } else if (count >= 8) {
        copyHeadAndTail<std::uint64_t>(out, in, count);
    } else if (count >= 4) {
        copyHeadAndTail<std::uint32_t>(out, in, count);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = in[i];
    }
}

// Decodes the text between `in` and `end` into `out`, never writing at or past `limit`. Returns the end of what
// was written. Kept out of line: few strings have escapes, and in line it would make every string's parse keep
// registers it does not need.
[[gnu::noinline]] char* decodeEscapes(const char* in, const char* end, char* out, const char* limit)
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

// A string value, or with `asKey` the key of the node, which has none yet (kept in the node when short, without a
// text of its own).
const char* parseString(cJSON* node, const char* in, bool asKey, ParseState& state)
{
    if (*in != '"')
        return failAt(in);
    const char* start = in + 1;
    std::size_t count;
    bool hasEscapes;
    const char* end = findStringEnd(start, state, count, hasEscapes);

    const bool inNode = asKey && count < cJSON_ShortKeySize;
    char* buffer = inNode ? node->key : state.text(count + 1);
    if (!buffer)
        return failAt(in);
    char* written = buffer + count;
    if (hasEscapes)
        written = decodeEscapes(start, end, buffer, buffer + count);
    else
        copyText(buffer, start, count);
    *written = '\0';

    if (!inNode) {
        if (asKey) {
            cJSON_AdoptKey(node, buffer, static_cast<std::size_t>(written - buffer));
        } else {
            node->valuestring = buffer;
            node->type = cJSON_String;
        }
    }
    return *end == '\0' ? end : end + 1;
}

const char* parseValue(cJSON* node, const char* in, int depth, ParseState& state);

const char* parseArray(cJSON* node, const char* in, int depth, ParseState& state)
{
    if (*in != '[' || depth >= JsonMaxNestingDepth)
        return failAt(in);
    node->type = cJSON_Array;
    in = skipWhitespace(in + 1);
    if (*in == ']')
        return in + 1;
    cJSON* element = nullptr;
    for (;;) {
        cJSON* next = state.take();
        if (!next)
            return failAt(in);
        element = cJSON_LinkChild(node, element, next);
        in = skipWhitespace(parseValue(element, skipWhitespace(in), depth + 1, state));
        if (!in)
            return nullptr;
        if (*in == ']')
            return in + 1;
        if (*in != ',')
            return failAt(in);
        ++in;
    }
}

const char* parseObject(cJSON* node, const char* in, int depth, ParseState& state)
{
    if (*in != '{' || depth >= JsonMaxNestingDepth)
        return failAt(in);
    node->type = cJSON_Object;
    in = skipWhitespace(in + 1);
    if (*in == '}')
        return in + 1;
    cJSON* member = nullptr;
    for (;;) {
        cJSON* next = state.take();
        if (!next)
            return failAt(in);
        member = cJSON_LinkChild(node, member, next);
        in = skipWhitespace(parseString(member, skipWhitespace(in), true, state));
        if (!in)
            return nullptr;
        if (*in != ':')
            return failAt(in);
        in = skipWhitespace(parseValue(member, skipWhitespace(in + 1), depth + 1, state));
        if (!in)
            return nullptr;
        if (*in == '}')
            return in + 1;
        if (*in != ',')
            return failAt(in);
        ++in;
    }
}

const char* parseValue(cJSON* node, const char* in, int depth, ParseState& state)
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
        return parseString(node, in, false, state);
    case '[':
        return parseArray(node, in, depth, state);
    case '{':
        return parseObject(node, in, depth, state);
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
    ParseState state(text);
    cJSON* root = state.take();
    if (!root)
        return nullptr;
    const char* end = parseValue(root, skipWhitespace(text), 0, state);
    if (end && requireNullTerminated) {
        end = skipWhitespace(end);
        if (*end)
            end = failAt(end);
    }
    if (!end) {
        if (state.isOverBudget()) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Core,
                            "A JSON text was refused: it holds more than " << JsonMaxNodesPerParse << " values");
            t_budgetRefused = true;
        }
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

bool takeJsonBudgetRefusal()
{
    const bool refused = t_budgetRefused;
    t_budgetRefused = false;
    return refused;
}

}  // namespace corservices
