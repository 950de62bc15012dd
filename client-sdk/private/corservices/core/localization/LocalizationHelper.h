// The static front of the locale code that the library sends to the services; the code itself lives in the
// library's instance.
#pragma once

#include <corservices/core/types/String.h>

namespace corservices {

struct LocalizationHelper {
    // A copy of the instance's locale code; the empty text, after a failed check, while the library is not
    // configured.
    static String getLocaleCode();
    // Gives the instance a new locale code; does nothing, after a failed check, while the library is not configured.
    static void setLocaleCode(const String& code);
};

}  // namespace corservices
