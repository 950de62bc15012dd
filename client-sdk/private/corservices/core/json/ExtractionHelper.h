// The field binder: matches the members of a JSON object to a table of JsonFieldBinding entries by key (ignoring
// letter case), checks their types, stores the values or runs the callbacks, and logs what did not fit (keys only,
// never values). It answers whether every mandatory member was found, every integer was a whole number within 32
// bits and every counted callback succeeded; the fields that matched and fit are stored either way. Also the callbacks the records share.
#pragma once

#include "corservices/core/json/JsonFieldBinding.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>

#include <cstddef>

namespace corservices {

struct ExtractionHelper {
    // A table holds at most 32 entries.
    static constexpr std::size_t MaximumFields = 32;

    template <std::size_t N>
    static bool ExtractContent(const JsonFieldBinding (&config)[N], const Vector<Json>& items, void* content)
    {
        static_assert(N <= MaximumFields, "a field table holds at most 32 entries");
        return ExtractContent(config, N, items, content);
    }

    static bool ExtractContent(const JsonFieldBinding* config, std::size_t count, const Vector<Json>& items,
                               void* content);

    ExtractionHelper& operator=(const ExtractionHelper&) { return *this; }
    ExtractionHelper& operator=(ExtractionHelper&&) { return *this; }
};

// Object-or-empty store (kind NullableObjectCallback): a deep copy of an object member, or the empty object for
// anything else, into the record's Json field (or Optional holder of one).
template <class Record, auto Field>
bool storeObjectOrEmpty(const Json& member, void* content)
{
    static_cast<Record*>(content)->*Field = member.isTypeObject() ? member.cloneInstance() : Json();
    return true;
}

// Number-list store (kind ArrayCallback): every element's number appended, in order, to the record's
// Vector<double>.
template <class Record, auto Field>
bool storeNumberList(const Json& member, void* content)
{
    auto& numbers = static_cast<Record*>(content)->*Field;
    for (const Json& element : member.getValueArray())
        numbers.push_back(element.getValueDouble());
    return true;
}

}  // namespace corservices
