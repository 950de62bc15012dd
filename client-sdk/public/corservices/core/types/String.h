// The library's text: UTF-8 bytes (not validated, zero bytes allowed) in a shared, reference-counted content that
// is copied only when a String that shares it is about to change (copy on write). Strings that share a content
// may be copied, read, changed and destroyed on different threads; one String object is used by one thread at a
// time. Lengths and positions count bytes; wide text is UTF-16 (char16_t), converted to UTF-8 on the way in.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/BasicString.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/memory/SmartPtr.h>

#include <cstdint>
#include <iosfwd>

namespace corservices {

class String;
class StringContent;

// A text argument in any of the library's three forms, seen as zero-terminated UTF-8: a String (up to its first
// zero byte), a UTF-8 text or a UTF-16 text (converted at once). A null pointer is the empty text. It lives only
// for the call it is passed to.
class CORSERVICES_API StringArgument {
public:
    StringArgument(const String& text);
    StringArgument(const char* text) : m_utf8(text ? text : "") {}
    StringArgument(const char16_t* text);
    StringArgument(const StringArgument&) = delete;
    StringArgument& operator=(const StringArgument&) = delete;

    const char* getUtf8() const { return m_utf8; }

private:
    BasicString<char> m_converted;
    const char* m_utf8;
};

class CORSERVICES_API String : public RootObject {
public:
    // Returned by the searches when nothing is found.
    static constexpr std::uint64_t npos = 0xFFFFFFFFFFFFFFFFull;

    String();
    String(const String& other);
    String(const BasicString<char>& text);
    String(BasicString<char>&& text);
    String(const BasicString<char16_t>& text);
    // The bytes up to the terminator; null gives the empty text.
    String(const char* text);
    // Exactly `length` bytes, zero bytes included; null gives the empty text.
    String(const char* text, std::uint64_t length);
    String(const char16_t* text);
    String(const char16_t* text, std::uint64_t length);
    ~String();

    String& operator=(const String& other);
    String& operator=(const char* text);
    String& operator=(const char16_t* text);

    std::uint64_t getLength() const;
    bool isEmpty() const;
    std::uint64_t capacity() const;
    void reserve(std::uint64_t size);
    // The content's own zero-terminated bytes, valid until this String changes or dies.
    const char* getUtf8() const;
    // The bytes up to the first zero byte.
    BasicString<char> getBufferT() const;
    // Latin-1: one byte per character, '#' for characters above 255.
    BasicString<char> getAnsi() const;
    const BasicString<char16_t> getUtf16() const;
    // A zero-terminated copy in an array of the library (null when the host has no memory); give it back with
    // releaseCopy.
    void createCopy(char*& copy) const;
    void createCopy(char16_t*& copy) const;
    static void releaseCopy(char*& copy);
    static void releaseCopy(char16_t*& copy);

    String& appendText(const char* text);
    String& appendText(const char* text, std::uint64_t length);
    // All of the other's bytes, zero bytes included.
    String& operator+=(const String& other);
    String& operator+=(const char* text);
    String& operator+=(const char16_t* text);
    void clear();
    // Nothing happens at a position beyond the end.
    String& erase(std::uint64_t position, std::uint64_t count = npos);
    String& insert(std::uint64_t position, const StringArgument& text);

    // The empty text from a position at or beyond the end; cut at the first zero byte.
    String substr(std::uint64_t position, std::uint64_t count = npos) const;
    // The bytes from `position` (up to the first zero byte); the empty text beyond the end.
    String truncateFrom(std::uint64_t position) const;
    // The first `count` bytes; the whole text when it is shorter.
    String truncateTo(std::uint64_t count) const;
    // Without leading and trailing white space (space, tab, line feed, vertical tab, form feed, carriage return).
    String trim() const;
    // ASCII letters only; every byte of 0x80 or above is reported as a failed check and kept.
    String convertToLowerCase() const;
    String convertToUpperCase() const;
    // The first occurrence of `from` replaced; an empty `from` leaves the text as it is.
    String replace(const StringArgument& from, const StringArgument& to) const;
    // Every occurrence, scanning on after each inserted text. An empty `from` puts `to` before every byte and once
    // at the end (nothing when `to` is empty too).
    String replaceAll(const StringArgument& from, const StringArgument& to) const;
    // Splits at every byte of `separators`; no empty parts; at most `maxParts` parts, the last holding the rest.
    Vector<String> splitText(const String& separators, std::uint64_t maxParts) const;

    // npos when nothing is found or the text searched for is empty (rfindSubstringCase gives the length for it).
    std::uint64_t findSubstringCase(const StringArgument& text) const;
    std::uint64_t findSubstringNoCase(const StringArgument& text) const;
    std::uint64_t rfindSubstringCase(const StringArgument& text) const;
    std::uint64_t rfindSubstringNoCase(const StringArgument& text) const;

    // Byte for byte, by unsigned value, a proper prefix first.
    bool operator==(const String& other) const;
    bool operator!=(const String& other) const { return !(*this == other); }
    bool operator<(const String& other) const;
    bool operator<=(const String& other) const { return !(other < *this); }
    bool operator>(const String& other) const { return other < *this; }
    bool operator>=(const String& other) const { return !(*this < other); }
    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }
    bool operator==(const char16_t* text) const;
    bool operator!=(const char16_t* text) const { return !(*this == text); }

    // Negative, zero or positive. ASCII letters compare without regard to case; bytes are compared as signed
    // values, so bytes of 0x80 and above order before every ASCII byte.
    int caseInsensitiveCompare(const String& other) const;
    // Same length and equal bytes once ASCII letters are folded.
    bool isEqualCaseInsensitive(const String& text) const;
    bool isEqualCaseInsensitive(const char* text) const;
    bool isEqualCaseInsensitive(const char16_t* text) const;
    static bool isEqualCaseInsensitive(const char* first, const char* second);

    // Leading white space, an optional sign and the digits up to the first other byte; a value out of range gives
    // the nearest limit, and no digits give 0.
    static int convertToInt(const String& text);
    static std::int64_t convertToInt64(const String& text);
    // Digits only, from the first byte: anything else first, or a value above the largest, gives 0.
    static std::uint64_t convertToUInt64(const String& text);
    // printf-style; a format the runtime cannot format gives the empty text.
    static String formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static String getText(unsigned int value);
    static String getText(std::uint64_t value);
    // ASCII letters and digits.
    static bool isAlphaNumeric(unsigned char byte);

private:
    // Makes the content this String's own before a change, keeping its bytes or starting empty.
    CORSERVICES_INTERNAL void CopyContentDeep(bool keepContent);

    SmartPtr<StringContent> m_content;
};

CORSERVICES_API String operator+(const String& left, const String& right);
CORSERVICES_API String operator+(const String& left, const char* right);
CORSERVICES_API String operator+(const String& left, const char16_t* right);
CORSERVICES_API String operator+(const char* left, const String& right);
CORSERVICES_API String operator+(const char16_t* left, const String& right);

inline bool operator==(const char* left, const String& right)
{
    return right == left;
}
inline bool operator!=(const char* left, const String& right)
{
    return !(right == left);
}
inline bool operator==(const char16_t* left, const String& right)
{
    return right == left;
}
inline bool operator!=(const char16_t* left, const String& right)
{
    return !(right == left);
}

// Writes the text up to its first zero byte.
CORSERVICES_API std::ostream& operator<<(std::ostream& stream, const String& text);

inline StringArgument::StringArgument(const String& text) : m_utf8(text.getUtf8()) {}

}  // namespace corservices
