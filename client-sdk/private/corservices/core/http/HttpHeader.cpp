// Header fields in a case-insensitive map.
#include <corservices/core/http/HttpHeader.h>

namespace corservices {

// Keeps one value per field name in m_fields, so assigning through operator[] replaces what the
// name held before.
HttpHeader::HttpHeader() = default;

HttpHeader::HttpHeader(const HttpHeader& other) = default;

HttpHeader& HttpHeader::operator=(const HttpHeader& other) = default;

HttpHeader::~HttpHeader() = default;

String& HttpHeader::operator[](const String& name)
{
    return m_fields[name];
}

bool HttpHeader::contains(const String& name) const
{
    return m_fields.find(name) != m_fields.end();
}

void HttpHeader::remove(const String& name)
{
    m_fields.erase(name);
}

// A field that is missing and one stored with an empty value both read as an empty string;
// contains tells them apart.
String HttpHeader::getValue(const String& name) const
{
    const auto found = m_fields.find(name);
    return found == m_fields.end() ? String() : found->second;
}

}  // namespace corservices
