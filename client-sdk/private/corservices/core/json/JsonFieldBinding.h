// One entry of the tables through which the services turn the members of a JSON object into the fields of a plain
// record: the member's key, the kind of value expected, whether it must be present, and where the value goes (a
// field of the record, or a callback that reads the member itself). Tables are built on the caller's stack just
// before ExtractionHelper::ExtractContent reads them.
#pragma once

#include <corservices/core/json/Json.h>

#include <cstdint>

namespace corservices {

// The kind of value an entry takes, and what it stores. "Nullable" kinds also accept JSON null, which leaves the
// target as it was (or stores the null form the kind names).
struct JsonFieldType {
    enum Enum : std::int32_t {
        Boolean = 0,                  // false or true -> bool
        BooleanTrue = 1,              // true only -> bool
        NullOnly = 2,                 // null only, nothing stored
        Integer = 3,                  // whole number within 32 bits -> std::int32_t
        String = 4,                   // string -> String
        ArrayCallback = 5,            // array -> callback, its result counts
        ObjectCallback = 6,           // object -> callback, its result counts
        AnyCallback = 7,              // any value -> callback, its result counts
        NullableBoolean = 8,          // null or boolean -> bool
        NullableInteger = 9,          // null or whole number within 32 bits -> std::int32_t
        NullableString = 10,          // null or string -> String
        StringOrNullText = 11,        // null or string -> String, "NULL" for null
        RawText = 12,                 // string -> const char* into the document
        NullableRawText = 13,         // null or string -> const char* into the document, null for null
        Url = 14,                     // string -> String
        Double = 15,                  // number -> double
        NullableDouble = 16,          // null or number -> double
        NullableObjectCallback = 17,  // null or object -> callback (not called for null), its result counts
        NullableArrayCallback = 18,   // null or array -> callback (not called for null), its result ignored
    };
};

// Any other value makes the whole extraction fail.
struct JsonFieldPresence {
    enum Enum : std::int32_t {
        Optional = 1,
        Mandatory = 2,
    };
};

// Reads `member` into the record `content` (the pointer given to ExtractContent); false when it was unusable.
using JsonFieldCallback = bool (*)(const Json& member, void* content);

struct JsonFieldBinding {
    // The field that receives the value, or for the callback kinds the callback (see fieldTarget).
    void* target;
    const char* key;
    std::int32_t fieldType;
    std::int32_t presence;
};

// The target of a callback entry.
inline void* fieldTarget(JsonFieldCallback callback)
{
    return reinterpret_cast<void*>(callback);
}

}  // namespace corservices
