// The library's text builder: every log line, printer and composed message is written into a StringStream and
// taken out as a String. Its buffer comes from the host. Unlike a standard stream it starts with showbase and
// boolalpha set: a number written after hex carries "0x", a bool is written as "true" or "false".
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/BasicString.h>
#include <corservices/core/memory/ContainerAllocator.h>

#include <cstdint>
#include <ios>
#include <sstream>
#include <type_traits>

namespace corservices {

class String;

class CORSERVICES_API StringStream {
public:
    using Manipulator = StringStream& (*)(StringStream&);

    StringStream();
    // As the default stream, then the text written (nothing for null).
    explicit StringStream(const char* text);
    explicit StringStream(const char16_t* text);
    ~StringStream();
    StringStream(const StringStream&) = delete;
    StringStream& operator=(const StringStream&) = delete;

    // Null writes nothing.
    StringStream& operator<<(const char* text);
    // Converted to UTF-8; null writes nothing.
    StringStream& operator<<(const char16_t* text);
    // The platform's "%p" text of the address.
    StringStream& operator<<(const void* pointer);
    StringStream& operator<<(const StringStream& other);
    // Up to the String's first zero byte.
    StringStream& operator<<(const String& text);
    // Every byte, zero bytes included.
    StringStream& operator<<(const BasicString<char>& text);
    StringStream& operator<<(Manipulator manipulator) { return manipulator(*this); }
    StringStream& operator<<(std::ios_base& (*manipulator)(std::ios_base&));

    // Numbers, bools and enumerations through the standard formatted insertion, so they follow the base, showbase
    // and boolalpha flags. An unsigned char is written as its number, a float as the double it widens to, an
    // enumeration as its value widened to int or unsigned int (to 64 bits when its type is wider).
    template <class T>
        requires((std::is_arithmetic_v<T> || std::is_enum_v<T>) && !std::is_same_v<T, char16_t> &&
                 !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t>)
    StringStream& operator<<(T value)
    {
        m_stream << widened(value);
        return *this;
    }

    // Character pointers are texts; any other object pointer is written as its address.
    template <class T>
    StringStream& operator<<(T* pointer)
    {
        using Pointee = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<Pointee, char> || std::is_same_v<Pointee, unsigned char> ||
                      std::is_same_v<Pointee, signed char>)
            return *this << reinterpret_cast<const char*>(pointer);
        else if constexpr (std::is_same_v<Pointee, char16_t>)
            return *this << static_cast<const char16_t*>(pointer);
        else
            return *this << static_cast<const void*>(pointer);
    }

    // The whole text, up to its first zero byte.
    String getContent() const;
    // The number of bytes written; 0 once a write has failed.
    unsigned int getLength() const;
    // Back to a good state and an empty text.
    void clear();

private:
    template <class T>
    static auto widened(T value)
    {
        if constexpr (std::is_enum_v<T>) {
            using Underlying = std::underlying_type_t<T>;
            using Narrow = std::conditional_t<std::is_signed_v<Underlying>, int, unsigned int>;
            using Wide = std::conditional_t<std::is_signed_v<Underlying>, std::int64_t, std::uint64_t>;
            using Target = std::conditional_t<(sizeof(Underlying) > sizeof(int)), Wide, Narrow>;
            return static_cast<Target>(value);
        } else if constexpr (std::is_same_v<T, unsigned char>) {
            return static_cast<unsigned int>(value);
        } else if constexpr (std::is_same_v<T, signed char>) {
            return static_cast<int>(value);
        } else if constexpr (std::is_same_v<T, float>) {
            return static_cast<double>(value);
        } else {
            return value;
        }
    }

    // Mutable for getLength, which measures by moving the put position to the end, where every write leaves it.
    mutable std::basic_stringstream<char, std::char_traits<char>, ContainerAllocator<char>> m_stream;
};

// The library's manipulators. endl writes "\n" and flushes nothing.
CORSERVICES_API StringStream& endl(StringStream& stream);
CORSERVICES_API StringStream& hex(StringStream& stream);
CORSERVICES_API StringStream& dec(StringStream& stream);
CORSERVICES_API StringStream& boolalpha(StringStream& stream);
CORSERVICES_API StringStream& noboolalpha(StringStream& stream);
CORSERVICES_API StringStream& showbase(StringStream& stream);
CORSERVICES_API StringStream& noshowbase(StringStream& stream);

}  // namespace corservices
