// Node trees to JSON text, compact or formatted (members one per line, indented with tabs; arrays on one line with
// ", " between elements). The text is byte for byte what the services and the library's own readers expect.
#pragma once

#include "corservices/core/json/cJSON.h"

#include <corservices/core/containers/BasicString.h>

namespace corservices {

BasicString<char> cJSON_Print(const cJSON* item);
BasicString<char> cJSON_PrintUnformatted(const cJSON* item);

}  // namespace corservices
