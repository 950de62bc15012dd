// String: the copy-on-write content and the text operations. Case folding and the character classes are those of
// the C locale, written out here, so a host that changes the global locale changes nothing.
#include <corservices/core/types/String.h>

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/helpers/Helper.h"
#include "corservices/core/types/StringContent.h"
#include "corservices/core/types/StringTrim.h"

#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringEncoding.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>

namespace corservices {

namespace {

using Bytes = BasicString<char>;

SmartPtr<StringContent> makeContent(Bytes&& bytes)
{
    StringContent* content = newObject<StringContent>(CORSERVICES_HERE, std::move(bytes));
    // A String without content is no String: memory refused here cannot be handed back to anyone.
    if (!content)
        failOutOfMemory(sizeof(StringContent), CORSERVICES_HERE);
    return SmartPtr<StringContent>(content);
}

// A byte taken as a signed value with a-z folded to A-Z: bytes of 0x80 and above stay negative, so they match no
// ASCII letter and order before every ASCII byte.
int foldCase(char byte)
{
    const int value = static_cast<signed char>(byte);
    return (value >= 'a' && value <= 'z') ? value - ('a' - 'A') : value;
}

bool equalFolded(char a, char b)
{
    return foldCase(a) == foldCase(b);
}

bool equalFolded(const char* first, std::size_t firstLength, const char* second, std::size_t secondLength)
{
    return firstLength == secondLength && std::equal(first, first + firstLength, second,
                                                     static_cast<bool (*)(char, char)>(&equalFolded));
}

// Where `search` (the first or the last occurrence) finds the needle with ASCII letters folded; npos when it
// does not, or when the needle is empty.
template <class Search>
std::uint64_t findFolded(const Bytes& hay, const char* needle, Search search)
{
    const std::size_t length = std::strlen(needle);
    if (length == 0)
        return String::npos;
    const auto at = search(hay.begin(), hay.end(), needle, needle + length);
    return at == hay.end() ? String::npos : static_cast<std::uint64_t>(at - hay.begin());
}

// The bytes from `start`, at most `count` of them, cut at the first zero byte.
Bytes upToFirstZero(const char* start, std::size_t count)
{
    const void* zero = std::memchr(start, 0, count);
    return Bytes(start, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - start) : count);
}

Bytes convertAsciiCase(const Bytes& text, bool toUpper)
{
    Bytes result(text);
    for (char& byte : result) {
        CORSERVICES_CHECK(static_cast<unsigned char>(byte) < 128, "Only ASCII charset allows this operation",
                          "static_cast<uint8>(*it) < 128");
        if (toUpper && byte >= 'a' && byte <= 'z')
            byte = static_cast<char>(byte - ('a' - 'A'));
        else if (!toUpper && byte >= 'A' && byte <= 'Z')
            byte = static_cast<char>(byte + ('a' - 'A'));
    }
    return result;
}

// Leading white space, an optional sign, then digits up to the first other byte, saturating at the limits of a
// signed 64-bit value.
std::int64_t parseDecimal(const char* text)
{
    while (isWhiteSpaceByte(*text))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1
                                         : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::uint64_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        const unsigned int digit = static_cast<unsigned int>(*text - '0');
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (!negative)
        return static_cast<std::int64_t>(magnitude);
    return magnitude == limit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
}

String formatArguments(const char* format, va_list& arguments)
{
    const std::uint64_t length = Helper::getStringWithArgsLength(format, arguments);
    // The runtime reports a format it cannot format as a negative length.
    if (static_cast<std::int64_t>(length) < 0)
        return String();
    Bytes text(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return String(std::move(text));
}

// The left side with the right one appended as by +=.
template <class Right>
String joined(String left, const Right& right)
{
    left += right;
    return left;
}

}  // namespace

StringArgument::StringArgument(const char16_t* text)
    : m_converted(text ? StringEncoding::getUtf8FromUtf16(BasicString<char16_t>(text)) : Bytes()),
      m_utf8(m_converted.c_str())
{
}

String::String() : m_content(makeContent(Bytes())) {}

String::String(const String& other) : m_content(other.m_content) {}

String::String(const BasicString<char>& text) : m_content(makeContent(Bytes(text))) {}

String::String(BasicString<char>&& text) : m_content(makeContent(std::move(text))) {}

String::String(const BasicString<char16_t>& text) : m_content(makeContent(StringEncoding::getUtf8FromUtf16(text))) {}

String::String(const char* text) : m_content(makeContent(text ? Bytes(text) : Bytes())) {}

String::String(const char* text, std::uint64_t length)
    : m_content(makeContent(text ? Bytes(text, static_cast<std::size_t>(length)) : Bytes()))
{
}

String::String(const char16_t* text)
    : String(text ? BasicString<char16_t>(text) : BasicString<char16_t>())
{
}

String::String(const char16_t* text, std::uint64_t length)
    : String(text ? BasicString<char16_t>(text, static_cast<std::size_t>(length)) : BasicString<char16_t>())
{
}

String::~String() = default;

String& String::operator=(const String& other)
{
    m_content = other.m_content;
    return *this;
}

String& String::operator=(const char* text)
{
    CopyContentDeep(false);
    m_content->text = text ? text : "";
    return *this;
}

String& String::operator=(const char16_t* text)
{
    Bytes converted = text ? StringEncoding::getUtf8FromUtf16(BasicString<char16_t>(text)) : Bytes();
    CopyContentDeep(false);
    m_content->text = std::move(converted);
    return *this;
}

std::uint64_t String::getLength() const
{
    return m_content->text.size();
}

bool String::isEmpty() const
{
    return m_content->text.empty();
}

std::uint64_t String::capacity() const
{
    return m_content->text.capacity();
}

void String::reserve(std::uint64_t size)
{
    // A wish beyond what any string can hold is no reason to fail.
    if (size > m_content->text.max_size())
        return;
    CopyContentDeep(true);
    m_content->text.reserve(static_cast<std::size_t>(size));
}

const char* String::getUtf8() const
{
    return m_content->text.c_str();
}

BasicString<char> String::getBufferT() const
{
    return Bytes(getUtf8());
}

BasicString<char> String::getAnsi() const
{
    return StringEncoding::getAnsiFromUtf8(m_content->text);
}

const BasicString<char16_t> String::getUtf16() const
{
    return StringEncoding::getUtf16FromUtf8(m_content->text);
}

void String::createCopy(char*& copy) const
{
    const Bytes& text = m_content->text;
    copy = allocateArray<char>(text.size() + 1, DefaultAlignment, LibraryCategory, CORSERVICES_HERE);
    if (copy)
        std::memcpy(copy, text.c_str(), text.size() + 1);
}

void String::createCopy(char16_t*& copy) const
{
    const BasicString<char16_t> units = getUtf16();
    copy = allocateArray<char16_t>(units.size() + 1, DefaultAlignment, LibraryCategory, CORSERVICES_HERE);
    if (copy)
        std::memcpy(copy, units.c_str(), (units.size() + 1) * sizeof(char16_t));
}

void String::releaseCopy(char*& copy)
{
    deleteArray(copy, CORSERVICES_HERE);
}

void String::releaseCopy(char16_t*& copy)
{
    deleteArray(copy, CORSERVICES_HERE);
}

String& String::appendText(const char* text)
{
    return text ? appendText(text, std::strlen(text)) : *this;
}

String& String::appendText(const char* text, std::uint64_t length)
{
    // The text may lie in this very content: when it is shared it stays alive in its other holders, and when it
    // is not, the standard append copes with its own bytes.
    CopyContentDeep(true);
    m_content->text.append(text, static_cast<std::size_t>(length));
    return *this;
}

String& String::operator+=(const String& other)
{
    return appendText(other.getUtf8(), other.getLength());
}

String& String::operator+=(const char* text)
{
    return appendText(text);
}

String& String::operator+=(const char16_t* text)
{
    const StringArgument converted(text);
    return appendText(converted.getUtf8());
}

void String::clear()
{
    CopyContentDeep(false);
    m_content->text.clear();
}

String& String::erase(std::uint64_t position, std::uint64_t count)
{
    if (position > getLength())
        return *this;
    CopyContentDeep(true);
    m_content->text.erase(static_cast<std::size_t>(position), static_cast<std::size_t>(count));
    return *this;
}

String& String::insert(std::uint64_t position, const StringArgument& text)
{
    if (position > getLength())
        return *this;
    CopyContentDeep(true);
    m_content->text.insert(static_cast<std::size_t>(position), text.getUtf8());
    return *this;
}

String String::substr(std::uint64_t position, std::uint64_t count) const
{
    const Bytes& text = m_content->text;
    if (position >= text.size())
        return String();
    return String(upToFirstZero(text.data() + position, std::min<std::uint64_t>(count, text.size() - position)));
}

String String::truncateFrom(std::uint64_t position) const
{
    const Bytes& text = m_content->text;
    if (position > text.size())
        return String();
    return String(upToFirstZero(text.data() + position, text.size() - position));
}

String String::truncateTo(std::uint64_t count) const
{
    if (count > getLength())
        return *this;
    return String(m_content->text.substr(0, static_cast<std::size_t>(count)));
}

String String::trim() const
{
    Bytes text(m_content->text);
    trimBoth(text);
    return String(std::move(text));
}

String String::convertToLowerCase() const
{
    return String(convertAsciiCase(m_content->text, false));
}

String String::convertToUpperCase() const
{
    return String(convertAsciiCase(m_content->text, true));
}

String String::replace(const StringArgument& from, const StringArgument& to) const
{
    const std::uint64_t at = findSubstringCase(from);
    if (at == npos)
        return *this;
    const Bytes& text = m_content->text;
    Bytes result(text, 0, static_cast<std::size_t>(at));
    result += to.getUtf8();
    result.append(text, static_cast<std::size_t>(at) + std::strlen(from.getUtf8()), Bytes::npos);
    return String(std::move(result));
}

String String::replaceAll(const StringArgument& from, const StringArgument& to) const
{
    const char* pattern = from.getUtf8();
    const std::size_t patternLength = std::strlen(pattern);
    const char* replacement = to.getUtf8();
    const std::size_t replacementLength = std::strlen(replacement);
    const Bytes& text = m_content->text;

    // An empty pattern matches before every byte and at the end; the scan below would never move past it.
    if (patternLength == 0) {
        if (replacementLength == 0)
            return *this;
        Bytes spread;
        spread.reserve(text.size() * (replacementLength + 1) + replacementLength);
        for (char byte : text) {
            spread.append(replacement, replacementLength);
            spread.push_back(byte);
        }
        spread.append(replacement, replacementLength);
        return String(std::move(spread));
    }

    Bytes result(text);
    // Inserted text is never searched again, so a replacement that contains the pattern does not loop.
    for (std::size_t at = result.find(pattern, 0, patternLength); at != Bytes::npos;
         at = result.find(pattern, at + replacementLength, patternLength))
        result.replace(at, patternLength, replacement, replacementLength);
    return String(std::move(result));
}

Vector<String> String::splitText(const String& separators, std::uint64_t maxParts) const
{
    Vector<String> parts;
    const Bytes& text = m_content->text;
    if (maxParts == 0 || text.empty())
        return parts;
    if (maxParts == 1) {
        parts.push_back(*this);
        return parts;
    }
    const char* separatorSet = separators.getUtf8();
    std::size_t start = text.find_first_not_of(separatorSet, 0);
    std::size_t end = text.find_first_of(separatorSet, start);
    std::uint64_t count = 0;
    while (start != Bytes::npos || end != Bytes::npos) {
        if (++count >= maxParts) {
            // The last part holds the unsplit rest, separators included.
            parts.push_back(String(text.substr(start)));
            break;
        }
        parts.push_back(String(text.substr(start, end == Bytes::npos ? Bytes::npos : end - start)));
        start = text.find_first_not_of(separatorSet, end);
        end = text.find_first_of(separatorSet, start);
    }
    return parts;
}

std::uint64_t String::findSubstringCase(const StringArgument& text) const
{
    const char* needle = text.getUtf8();
    const std::size_t length = std::strlen(needle);
    if (length == 0)
        return npos;
    return m_content->text.find(needle, 0, length);
}

std::uint64_t String::findSubstringNoCase(const StringArgument& text) const
{
    return findFolded(m_content->text, text.getUtf8(), [](auto first, auto last, auto needle, auto needleEnd) {
        return std::search(first, last, needle, needleEnd, static_cast<bool (*)(char, char)>(&equalFolded));
    });
}

std::uint64_t String::rfindSubstringCase(const StringArgument& text) const
{
    const char* needle = text.getUtf8();
    return m_content->text.rfind(needle, Bytes::npos, std::strlen(needle));
}

std::uint64_t String::rfindSubstringNoCase(const StringArgument& text) const
{
    return findFolded(m_content->text, text.getUtf8(), [](auto first, auto last, auto needle, auto needleEnd) {
        return std::find_end(first, last, needle, needleEnd, static_cast<bool (*)(char, char)>(&equalFolded));
    });
}

bool String::operator==(const String& other) const
{
    return m_content == other.m_content || m_content->text == other.m_content->text;
}

bool String::operator<(const String& other) const
{
    return m_content->text < other.m_content->text;
}

bool String::operator==(const char* text) const
{
    return m_content->text == (text ? text : "");
}

bool String::operator==(const char16_t* text) const
{
    return *this == String(text);
}

int String::caseInsensitiveCompare(const String& other) const
{
    if (*this == other)
        return 0;
    const char* first = getUtf8();
    const char* second = other.getUtf8();
    for (std::size_t i = 0;; ++i) {
        const int a = foldCase(first[i]);
        const int b = foldCase(second[i]);
        if (a != b)
            return a - b;
        if (first[i] == '\0')
            return 0;
    }
}

bool String::isEqualCaseInsensitive(const String& text) const
{
    return equalFolded(getUtf8(), getLength(), text.getUtf8(), text.getLength());
}

bool String::isEqualCaseInsensitive(const char* text) const
{
    text = text ? text : "";
    return equalFolded(getUtf8(), getLength(), text, std::strlen(text));
}

bool String::isEqualCaseInsensitive(const char16_t* text) const
{
    return isEqualCaseInsensitive(String(text));
}

bool String::isEqualCaseInsensitive(const char* first, const char* second)
{
    first = first ? first : "";
    second = second ? second : "";
    return equalFolded(first, std::strlen(first), second, std::strlen(second));
}

int String::convertToInt(const String& text)
{
    const std::int64_t value = parseDecimal(text.getUtf8());
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t String::convertToInt64(const String& text)
{
    return parseDecimal(text.getUtf8());
}

std::uint64_t String::convertToUInt64(const String& text)
{
    constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (const char* at = text.getUtf8(); *at >= '0' && *at <= '9'; ++at) {
        const unsigned int digit = static_cast<unsigned int>(*at - '0');
        if (value > (largest - digit) / 10)
            return 0;
        value = value * 10 + digit;
    }
    return value;
}

String String::formatText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    String text = formatArguments(format, arguments);
    va_end(arguments);
    return text;
}

String String::getText(unsigned int value)
{
    return formatText("%u", value);
}

String String::getText(std::uint64_t value)
{
    return formatText("%llu", static_cast<unsigned long long>(value));
}

bool String::isAlphaNumeric(unsigned char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

void String::CopyContentDeep(bool keepContent)
{
    if (m_content->getRefCount() <= 1)
        return;
    m_content = makeContent(keepContent ? Bytes(m_content->text) : Bytes());
}

String operator+(const String& left, const String& right)
{
    return joined(left, right);
}

String operator+(const String& left, const char* right)
{
    return joined(left, right);
}

String operator+(const String& left, const char16_t* right)
{
    return joined(left, right);
}

String operator+(const char* left, const String& right)
{
    return joined(String(left), right);
}

String operator+(const char16_t* left, const String& right)
{
    return joined(String(left), right);
}

std::ostream& operator<<(std::ostream& stream, const String& text)
{
    return stream << text.getUtf8();
}

}  // namespace corservices
