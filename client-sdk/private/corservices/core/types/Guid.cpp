// Guid: validation of its text, the binary record both ways, comparison and printing.
#include <corservices/core/types/Guid.h>

#include <corservices/core/types/StringStream.h>

#include "corservices/core/encoding/HexDigit.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/types/ParseHexa.h"

#include <cstring>

namespace corservices {

namespace {

constexpr std::uint64_t kTextLength = 36;
constexpr std::uint64_t kHyphenPositions[] = {8, 13, 18, 23};

bool isHyphenPosition(std::uint64_t position)
{
    for (const std::uint64_t hyphen : kHyphenPositions) {
        if (position == hyphen) {
            return true;
        }
    }
    return false;
}

template <class T>
T groupValue(const String& text, std::uint64_t position, std::uint64_t length)
{
    return parseHexa<T>(text.truncateFrom(position).truncateTo(length));
}

}  // namespace

const char* const Guid::s_nilText = "00000000-0000-0000-0000-000000000000";

Guid::Guid() = default;

Guid::Guid(const Guid& other) = default;

Guid::Guid(Guid&& other) : m_text(other.m_text) {}

Guid::Guid(const String& text)
{
    set(text);
}

Guid::Guid(const GuidBinary& binary)
{
    set(binary);
}

Guid::~Guid() = default;

Guid& Guid::operator=(const Guid& other) = default;

Guid& Guid::operator=(Guid&& other)
{
    m_text = other.m_text;
    return *this;
}

bool Guid::set(const String& text)
{
    if (text.isEmpty()) {
        m_text = s_nilText;
        return false;
    }
    m_text = text;
    return isValid(text, true);
}

bool Guid::set(const GuidBinary& binary)
{
    return set(String::formatText("%08x-%04x-%04x-%04x-%04x%04x%04x", unsigned(binary.data1), unsigned(binary.data2),
                                  unsigned(binary.data3), unsigned(binary.data4[0]), unsigned(binary.data4[1]),
                                  unsigned(binary.data4[2]), unsigned(binary.data4[3])));
}

bool Guid::isValid() const
{
    return isValid(m_text, false);
}

bool Guid::isValid(const String& text, bool logErrors)
{
    if (text.getLength() != kTextLength) {
        if (logErrors) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Core,
                            "GUID length does not comply: " << text << " (expected length is 36 vs "
                                                            << text.getLength() << ")");
        }
        return false;
    }
    const char* characters = text.getUtf8();
    for (const std::uint64_t hyphen : kHyphenPositions) {
        if (characters[hyphen] != '-') {
            if (logErrors) {
                CORSERVICES_LOG(LogLevel::Error, LogCategory::Core, "GUID hyphens do not comply: " << text);
            }
            return false;
        }
    }
    for (std::uint64_t position = 0; position < kTextLength; ++position) {
        if (!isHyphenPosition(position) && hexDigitValue(characters[position]) < 0) {
            if (logErrors) {
                CORSERVICES_LOG(LogLevel::Error, LogCategory::Core, "GUID digits do not comply: " << text);
            }
            return false;
        }
    }
    return std::strcmp(characters, s_nilText) != 0;
}

bool Guid::isDefaultGuid() const
{
    return m_text.isEmpty();
}

GuidBinary Guid::getBinary() const
{
    GuidBinary binary{};
    binary.data1 = groupValue<std::uint32_t>(m_text, 0, 8);
    binary.data2 = groupValue<std::uint16_t>(m_text, 9, 4);
    binary.data3 = groupValue<std::uint16_t>(m_text, 14, 4);
    binary.data4[0] = groupValue<std::uint16_t>(m_text, 19, 4);
    binary.data4[1] = groupValue<std::uint16_t>(m_text, 24, 4);
    binary.data4[2] = groupValue<std::uint16_t>(m_text, 28, 4);
    binary.data4[3] = groupValue<std::uint16_t>(m_text, 32, 4);
    return binary;
}

Guid::operator const String&() const
{
    return m_text;
}

bool Guid::operator==(const Guid& other) const
{
    return m_text.isEqualCaseInsensitive(other.m_text);
}

bool Guid::operator<(const Guid& other) const
{
    return m_text.caseInsensitiveCompare(other.m_text) < 0;
}

StringStream& operator<<(StringStream& stream, const Guid& guid)
{
    return stream << static_cast<const String&>(guid);
}

}  // namespace corservices
