// The languages the events service knows.
#include "corservices/services/event/types/EventLocaleCode.h"

#include "corservices/core/log/LogStatement.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace corservices {

namespace {

constexpr const char* kOtherLocale = "ot-OT";

struct LocaleOfLanguage {
    const char* language;
    const char* locale;
};

// The languages whose every locale goes to one; Chinese, Portuguese and Spanish depend on the whole text.
constexpr LocaleOfLanguage kLocalesOfLanguages[] = {
    {"ar", "ar-SA"}, {"cs", "cs-CZ"}, {"da", "da-DK"}, {"nl", "nl-NL"}, {"en", "en-US"}, {"fi", "fi-FI"},
    {"fr", "fr-FR"}, {"de", "de-DE"}, {"hu", "hu-HU"}, {"it", "it-IT"}, {"ja", "ja-JP"}, {"ko", "ko-KR"},
    {"nb", "no-NO"}, {"nn", "no-NO"}, {"no", "no-NO"}, {"pl", "pl-PL"}, {"ru", "ru-RU"}, {"sv", "sv-SE"},
    {"tr", "tr-TR"},
};

std::string lowered(const char* text)
{
    std::string lower(text);
    for (char& letter : lower)
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return lower;
}

const char* localeOfWholeText(const std::string& lower)
{
    const std::string language = lower.substr(0, 2);
    if (language == "zh")
        return lower == "zh-hk" || lower == "zh-mo" || lower == "zh-tw" ? "zh-TW" : "zh-CN";
    if (language == "pt")
        return lower == "pt-pt" ? "pt-PT" : "pt-BR";
    if (language == "es")
        return lower == "es-es" ? "es-ES" : "es-MX";
    for (const LocaleOfLanguage& row : kLocalesOfLanguages) {
        if (language == row.language)
            return row.locale;
    }
    return kOtherLocale;
}

}  // namespace

String mapLocaleCode(const String& locale)
{
    if (locale.isEmpty())
        return String("none");
    const std::string lower = lowered(locale.getUtf8());
    if (lower.size() == 5 && lower[2] == '-')
        return String(localeOfWholeText(lower));
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Event,
                    "locale '" << locale << "' is invalid. Sending 'ot-OT' instead");
    return String(kOtherLocale);
}

String readPlatformLanguage()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        // "en_GB.UTF-8" or "en_GB@euro" names the locale "en-GB".
        std::string locale(value, std::strcspn(value, ".@"));
        for (char& letter : locale) {
            if (letter == '_')
                letter = '-';
        }
        return String(locale.c_str());
    }
    return String(kOtherLocale);
}

}  // namespace corservices
