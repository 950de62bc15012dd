// Conversions between CountryName values and ISO 3166-1 alpha-2 codes.
#pragma once

#include <corservices/core/localization/CountryName.h>
#include <corservices/core/types/String.h>

namespace corservices {

struct CountryCodeHelper {
    // The value of a two-letter code, without regard to letter case; NotSpecified, with an error logged in
    // category Localization, for a null pointer, a text that is not two characters long or an unknown code.
    static CountryName::Enum getCountryNameFromISO31661Alpha2(const char* code);
    // The upper-case code of values 1-249; the empty text for NotSpecified and any other value.
    static String getISO31661Alpha2FromCountryName(CountryName::Enum country);
};

}  // namespace corservices
