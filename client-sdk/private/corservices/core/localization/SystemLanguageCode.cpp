// The user's language from the locale variables of the environment.
#include "corservices/core/localization/SystemLanguageCode.h"

#include <cstdlib>

namespace corservices {

namespace {

// The language part of a locale name: two or three lower-case letters before any territory, code set or modifier.
String languageOf(const char* locale)
{
    std::size_t length = 0;
    while (locale[length] >= 'a' && locale[length] <= 'z') {
        ++length;
    }
    const char next = locale[length];
    const bool ends = next == 0 || next == '_' || next == '.' || next == '@' || next == '-';
    if (length < 2 || length > 3 || !ends) {
        return String("None");
    }
    return String(locale, length);
}

}  // namespace

String getSystemLanguageCode()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != 0) {
            return languageOf(value);
        }
    }
    return String("None");
}

}  // namespace corservices
