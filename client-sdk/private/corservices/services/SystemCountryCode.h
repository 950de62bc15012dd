// The ISO 3166 country of the user's locale, as the services name it.
#pragma once

#include <corservices/core/types/String.h>

namespace corservices {

// The territory of the system's locale code ("FR" of "fr-FR"), or "None" when the locale names none.
String getSystemCountryCode();

}  // namespace corservices
