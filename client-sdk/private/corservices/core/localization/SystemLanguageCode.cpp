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

// The first of the locale variables that is set, or null.
const char* userLocale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != 0) {
            return value;
        }
    }
    return nullptr;
}

bool isUpperLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

}  // namespace

String getSystemLanguageCode()
{
    const char* locale = userLocale();
    return locale ? languageOf(locale) : String("None");
}

String getDefaultLocaleCode()
{
    const char* locale = userLocale();
    const String language = locale ? languageOf(locale) : String("None");
    if (language == "None") {
        return String("ot-OT");
    }
    const char* territory = locale + language.getLength();
    if (territory[0] != '_' || !isUpperLetter(territory[1]) || !isUpperLetter(territory[2]) ||
        (territory[3] != 0 && territory[3] != '.' && territory[3] != '@')) {
        return language;
    }
    return language + "-" + String(territory + 1, 2);
}

}  // namespace corservices
