// The header fields of a request or a reply. Names match without regard to letter case, so a field is stored
// once whatever case it is set with; the stored name keeps the case it was first given.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/StringKeyMap.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class CORSERVICES_API HttpHeader {
public:
    using Fields = StringKeyMap<String>;

    HttpHeader();
    HttpHeader(const HttpHeader& other);
    HttpHeader& operator=(const HttpHeader& other);
    ~HttpHeader();

    // The value of the field, which is added (empty) when missing; assigning to it replaces the value.
    String& operator[](const String& name);
    bool contains(const String& name) const;
    // Removes the field; a missing one is left as it is.
    void remove(const String& name);
    // The value, or the empty text when the field is missing.
    String getValue(const String& name) const;

    bool isEmpty() const { return m_fields.empty(); }
    std::uint64_t getCount() const { return m_fields.size(); }
    Fields::const_iterator begin() const { return m_fields.begin(); }
    Fields::const_iterator end() const { return m_fields.end(); }

private:
    Fields m_fields;
};

}  // namespace corservices
