// The configuration's lists of named entries ({"name": ..., "<value key>": ...}: switches, service URLs, the game's
// resources), read one way. An entry without a name is logged at Error; it either refuses the whole list or is
// skipped, as each list's reader says.
#pragma once

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/String.h>

#include <type_traits>

namespace corservices {

enum class NamelessEntry { RefusesTheList, IsSkipped };

// Hands `store` the name and value (a String or a bool, both optional members) of every named entry of `list`.
template <class Value, class Store>
bool readNamedEntries(const Json& list, const char* valueKey, const char* namelessText, NamelessEntry nameless,
                      Store store)
{
    static_assert(std::is_same_v<Value, String> || std::is_same_v<Value, bool>);
    constexpr JsonFieldType::Enum valueType =
        std::is_same_v<Value, bool> ? JsonFieldType::Boolean : JsonFieldType::String;
    for (const Json& element : list.getValueArray()) {
        String name;
        Value value{};
        const JsonFieldBinding config[] = {
            {&name, "name", JsonFieldType::String, JsonFieldPresence::Optional},
            {&value, valueKey, valueType, JsonFieldPresence::Optional},
        };
        ExtractionHelper::ExtractContent(config, element.getItems(), nullptr);
        if (name.isEmpty()) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Configuration, namelessText);
            if (nameless == NamelessEntry::RefusesTheList)
                return false;
            continue;
        }
        store(name, value);
    }
    return true;
}

}  // namespace corservices
