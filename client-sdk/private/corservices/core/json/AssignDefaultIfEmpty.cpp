// The default text of the library's records' text members.
#include "corservices/core/json/AssignDefaultIfEmpty.h"

#include <corservices/core/json/Json.h>

namespace corservices {

namespace {

constexpr const char* kDefaultMemberText = "customDefault";

}  // namespace

void AssignDefaultIfEmpty(JsonWriter member)
{
    const Json& value = member.getJson();
    if (!value.isTypeString() || value.getValueString().isEmpty())
        member = kDefaultMemberText;
}

}  // namespace corservices
