// The language and the locale code of the user's locale, as the services name them.
#pragma once

#include <corservices/core/types/String.h>

namespace corservices {

// The ISO 639 language code of the user's locale ("fr" for fr_FR.UTF-8), taken from LC_ALL, LC_MESSAGES or LANG,
// the first that is set; "None" when none names a language (unset, "C" or "POSIX").
String getSystemLanguageCode();
// The locale code of the user's locale ("fr-FR" for fr_FR.UTF-8, "fr" without a territory), from the same
// variables; "ot-OT" when none names a language.
String getDefaultLocaleCode();

}  // namespace corservices
