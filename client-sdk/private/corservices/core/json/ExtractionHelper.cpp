// The field binder.
#include "corservices/core/json/ExtractionHelper.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/json/JsonInteger.h"
#include "corservices/core/log/LogStatement.h"

#include <cstdint>
#include <iterator>

namespace corservices {

namespace {

// Fills a caller's fields from the members of a JSON object, as a table of bindings directs.
// ExtractContent first turns the mandatory entries into a bit mask, then finds the entry for each
// member, clears its bit and applies the member by storing a value or calling back. Targets are
// written as the members are met, so a false result can leave some of them already changed. A
// table is limited to 32 entries because the mask has one bit for each.
constexpr std::uint32_t bit(JsonValueType::Enum type)
{
    return 1u << type;
}

// JSON's true and false are two separate member types, so a boolean field needs both bits.
constexpr std::uint32_t kBoolean = bit(JsonValueType::False) | bit(JsonValueType::True);
constexpr std::uint32_t kNull = bit(JsonValueType::Null);
constexpr std::uint32_t kNumber = bit(JsonValueType::Number);
constexpr std::uint32_t kString = bit(JsonValueType::String);
constexpr std::uint32_t kArray = bit(JsonValueType::Array);
constexpr std::uint32_t kObject = bit(JsonValueType::Object);

// The member types each field kind accepts, by kind code.
constexpr std::uint32_t kAcceptedTypes[] = {
    kBoolean,                // Boolean
    bit(JsonValueType::True),  // BooleanTrue
    kNull,                   // NullOnly
    kNumber,                 // Integer
    kString,                 // String
    kArray,                  // ArrayCallback
    kObject,                 // ObjectCallback
    0,                       // AnyCallback: every member, see accepts
    kNull | kBoolean,        // NullableBoolean
    kNull | kNumber,         // NullableInteger
    kNull | kString,         // NullableString
    kNull | kString,         // StringOrNullText
    kString,                 // RawText
    kNull | kString,         // NullableRawText
    kString,                 // Url
    kNumber,                 // Double
    kNull | kNumber,         // NullableDouble
    kNull | kObject,         // NullableObjectCallback
    kNull | kArray,          // NullableArrayCallback
};
// Taken from the table itself, so the range check in accepts follows when a row is added; the row
// has to stand at the position of its kind's code.
constexpr std::int32_t kFieldTypeCount = static_cast<std::int32_t>(std::size(kAcceptedTypes));

bool accepts(std::int32_t fieldType, JsonValueType::Enum type)
{
    if (fieldType == JsonFieldType::AnyCallback || static_cast<std::uint32_t>(fieldType) == type)
        return true;
    // Guards the table index and the shift in bit: a kind outside the table, or a type from
    // Invalid on, is refused before either is used.
    if (fieldType < 0 || fieldType >= kFieldTypeCount || type >= JsonValueType::Invalid)
        return false;
    return (kAcceptedTypes[fieldType] & bit(type)) != 0;
}

// The target has lost its type, so T, deduced from the value, must be the type of the caller's
// variable. A null target drops the value.
template <class T>
void store(void* target, const T& value)
{
    if (target)
        *static_cast<T*>(target) = value;
}

// Stores a whole number within 32 bits; anything else is refused by the checked reader, the field left as it was.
bool storeInteger(void* target, const Json& member)
{
    // The number is read before the target is looked at, so 2147483648, one above the 32-bit
    // range, fails even for an entry without a target.
    std::int32_t value = 0;
    if (!readJsonInteger(member, value))
        return false;
    store(target, value);
    return true;
}

// The callback's verdict, or true when there is none to call.
bool call(void* target, const Json& member, void* content)
{
    // For callback kinds the target is the function itself, not the address of a variable; content
    // is handed through untouched.
    return !target || reinterpret_cast<JsonFieldCallback>(target)(member, content);
}

// Applies an accepted member to its entry; false when a callback whose result counts failed or an integer did not
// fit.
bool apply(const JsonFieldBinding& entry, const Json& member, void* content)
{
    const bool isNull = member.isTypeNull();
    switch (entry.fieldType) {
    case JsonFieldType::Boolean:
    case JsonFieldType::BooleanTrue:
        store(entry.target, member.getValueBoolean());
        return true;
    case JsonFieldType::Integer:
        return storeInteger(entry.target, member);
    case JsonFieldType::String:
    case JsonFieldType::Url:
        store(entry.target, String(member.getValueStringFast()));
        return true;
    case JsonFieldType::ArrayCallback:
    case JsonFieldType::ObjectCallback:
    case JsonFieldType::AnyCallback:
        return call(entry.target, member, content);
    case JsonFieldType::NullableBoolean:
        // A null keeps what the field held before, so a caller who wants a default sets it before
        // the extraction.
        if (!isNull)
            store(entry.target, member.getValueBoolean());
        return true;
    case JsonFieldType::NullableInteger:
        return isNull || storeInteger(entry.target, member);
    case JsonFieldType::NullableString:
        if (!isNull)
            store(entry.target, String(member.getValueStringFast()));
        return true;
    case JsonFieldType::StringOrNullText:
        // A null turns into the four letters NULL, which the caller cannot tell from a member
        // holding that text.
        store(entry.target, String(isNull ? "NULL" : member.getValueStringFast()));
        return true;
    case JsonFieldType::RawText:
        store(entry.target, member.getValueStringFast());
        return true;
    case JsonFieldType::NullableRawText:
        // Stores a pointer and not a copy of the characters, so the target does not own the text.
        // Unlike NullableString, a null overwrites the target.
        store(entry.target, isNull ? static_cast<const char*>(nullptr) : member.getValueStringFast());
        return true;
    case JsonFieldType::Double:
        store(entry.target, member.getValueDouble());
        return true;
    case JsonFieldType::NullableDouble:
        if (!isNull)
            store(entry.target, member.getValueDouble());
        return true;
    case JsonFieldType::NullableObjectCallback:
        return isNull || call(entry.target, member, content);
    case JsonFieldType::NullableArrayCallback:
        // The verdict is dropped: unlike the nullable object kind, an array callback that fails
        // here does not fail the extraction.
        if (!isNull)
            call(entry.target, member, content);
        return true;
    // NullOnly ends here: it has no value to store, but its member still counts as present.
    default:
        return true;
    }
}

// The index of the entry the member goes to, or -1.
int findEntry(const JsonFieldBinding* config, std::size_t count, const Json& member)
{
    const char* key = member.getKeyFast();
    const JsonValueType::Enum type = member.getType();
    for (std::size_t i = 0; i < count; ++i) {
        // Keys match in any case, and the search goes on after a type mismatch. A table may thus
        // list one key twice, say as String and then as Integer: a number goes to the second
        // entry, after an error logged for the first.
        if (!String::isEqualCaseInsensitive(config[i].key, key))
            continue;
        if (accepts(config[i].fieldType, type))
            return static_cast<int>(i);
        // A null that the kind does not take is passed over without this error; if the entry is
        // mandatory, ExtractContent reports it as missing.
        if (type != JsonValueType::Null)
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Core, "Field type differs from expected type for: " << key);
    }
    return -1;
}

}  // namespace

bool ExtractionHelper::ExtractContent(const JsonFieldBinding* config, std::size_t count, const Vector<Json>& items,
                                      void* content)
{
    CORSERVICES_CHECK(count <= MaximumFields, "A field table holds at most 32 entries.", "count <= 32");
    // Shifting a 32-bit value by 32 or more is undefined, so a larger table must not reach the
    // mask.
    if (count > MaximumFields)
        return false;
    std::uint32_t missing = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t presence = config[i].presence;
        // The whole table is checked before a member is applied, so a bad presence value leaves
        // the targets untouched.
        if (presence != JsonFieldPresence::Optional && presence != JsonFieldPresence::Mandatory) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Core, "Mandatory property not set for item: " << config[i].key);
            return false;
        }
        // Mandatory entries 0 and 2 give 5 (binary 101); a member for entry 0 leaves 4, and entry
        // 2 is named as missing at the end.
        if (presence == JsonFieldPresence::Mandatory)
            missing |= 1u << i;
    }

    bool callbacksSucceeded = true;
    for (const Json& member : items) {
        // A repeated key finds the same entry again if the type is the same, so a later value
        // overwrites the earlier one.
        const int index = findEntry(config, count, member);
        if (index < 0) {
            CORSERVICES_LOG(LogLevel::Info, LogCategory::Core, "Unused JSON field: " << member.getKeyFast());
            continue;
        }
        // Cleared before the member is applied: a field that is there but fails is a failure, not
        // a missing field.
        missing &= ~(1u << index);
        // The failure is remembered and not returned at once, so the remaining members are still
        // applied.
        if (!apply(config[index], member, content))
            callbacksSucceeded = false;
    }

    for (std::size_t i = 0; i < count; ++i) {
        if (missing & (1u << i))
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Core, "Missing mandatory field: " << config[i].key);
    }
    // An object without members succeeds when no entry is mandatory.
    return missing == 0 && callbacksSucceeded;
}

}  // namespace corservices
