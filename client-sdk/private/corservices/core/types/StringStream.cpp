// The library's text builder over a standard string stream whose buffer comes from the host.
#include <corservices/core/types/StringStream.h>

#include <corservices/core/types/String.h>
#include <corservices/core/types/StringEncoding.h>

#include <cstdio>

namespace corservices {

StringStream::StringStream() : m_stream(std::ios_base::in | std::ios_base::out)
{
    m_stream << std::showbase << std::boolalpha;
}

StringStream::StringStream(const char* text) : StringStream()
{
    *this << text;
}

StringStream::StringStream(const char16_t* text) : StringStream()
{
    *this << text;
}

StringStream::~StringStream() = default;

StringStream& StringStream::operator<<(const char* text)
{
    if (text)
        m_stream << text;
    return *this;
}

StringStream& StringStream::operator<<(const char16_t* text)
{
    if (text)
        m_stream << StringEncoding::getUtf8FromUtf16(BasicString<char16_t>(text));
    return *this;
}

StringStream& StringStream::operator<<(const void* pointer)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%p", pointer);
    m_stream << text;
    return *this;
}

StringStream& StringStream::operator<<(const StringStream& other)
{
    return *this << other.getContent();
}

StringStream& StringStream::operator<<(const String& text)
{
    m_stream << text.getUtf8();
    return *this;
}

StringStream& StringStream::operator<<(const BasicString<char>& text)
{
    m_stream << text;
    return *this;
}

StringStream& StringStream::operator<<(std::ios_base& (*manipulator)(std::ios_base&))
{
    m_stream << manipulator;
    return *this;
}

String StringStream::getContent() const
{
    return String(m_stream.str().c_str());
}

unsigned int StringStream::getLength() const
{
    m_stream.seekp(0, std::ios_base::end);
    const auto position = m_stream.tellp();
    if (position < 0)
        return 0;
    return static_cast<unsigned int>(position);
}

void StringStream::clear()
{
    m_stream.clear();
    m_stream.str(BasicString<char>());
}

StringStream& endl(StringStream& stream)
{
    return stream << "\n";
}

StringStream& hex(StringStream& stream)
{
    return stream << std::hex;
}

StringStream& dec(StringStream& stream)
{
    return stream << std::dec;
}

StringStream& boolalpha(StringStream& stream)
{
    return stream << std::boolalpha;
}

StringStream& noboolalpha(StringStream& stream)
{
    return stream << std::noboolalpha;
}

StringStream& showbase(StringStream& stream)
{
    return stream << std::showbase;
}

StringStream& noshowbase(StringStream& stream)
{
    return stream << std::noshowbase;
}

}  // namespace corservices
