// The languages the events service knows: a locale text such as "en-GB" mapped to its language's one locale, and
// the system's interface language.
#pragma once

#include <corservices/core/types/String.h>

namespace corservices {

// "none" for the empty text; "xx-YY" texts by their language ("ot-OT" for a language the service does not know);
// anything else "ot-OT" with a warning.
String mapLocaleCode(const String& locale);
// The system's interface language as "xx-YY" (from LC_ALL, LC_MESSAGES or LANG), "ot-OT" when none is set.
String readPlatformLanguage();

}  // namespace corservices
