// The code table of CountryName, read linearly by code and directly by value.
#include "corservices/core/localization/CountryCodeHelper.h"

#include "corservices/core/log/LogStatement.h"

#include <cstring>

namespace corservices {

namespace {

#define CORSERVICES_COUNTRY_TEXT(code) #code,
constexpr const char* kCodes[CountryName::CountryCount] = {CORSERVICES_COUNTRY_CODES(CORSERVICES_COUNTRY_TEXT)};
#undef CORSERVICES_COUNTRY_TEXT

}  // namespace

CountryName::Enum CountryCodeHelper::getCountryNameFromISO31661Alpha2(const char* code)
{
    if (code == nullptr || std::strlen(code) != 2) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Localization,
                        "corservices::CountryCodeHelper::getCountryNameFromISO31661Alpha2 countryCode not valid. "
                        "Returning NotSpecified");
        return CountryName::NotSpecified;
    }
    for (unsigned index = 0; index < CountryName::CountryCount; ++index) {
        if (String::isEqualCaseInsensitive(code, kCodes[index])) {
            return static_cast<CountryName::Enum>(index + 1);
        }
    }
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Localization,
                    "corservices::CountryCodeHelper::getCountryNameFromISO31661Alpha2 countryCode unknown : \""
                        << code << "\". Returning NotSpecified");
    return CountryName::NotSpecified;
}

String CountryCodeHelper::getISO31661Alpha2FromCountryName(CountryName::Enum country)
{
    const unsigned value = country;
    if (value == 0 || value > CountryName::CountryCount) {
        return String();
    }
    return String(kCodes[value - 1]);
}

}  // namespace corservices
