// The default of a text member of the library's own records: a member that holds no text, or an empty one, gets
// the library's default text.
#pragma once

#include <corservices/core/json/JsonWriter.h>

namespace corservices {

// Gives the member the library's default text ("customDefault") unless it already holds a non-empty string.
void AssignDefaultIfEmpty(JsonWriter member);

}  // namespace corservices
