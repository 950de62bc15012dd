// The country of the user's locale from its locale code.
#include "corservices/services/SystemCountryCode.h"

#include "corservices/core/localization/SystemLanguageCode.h"

namespace corservices {

String getSystemCountryCode()
{
    const String localeCode = getDefaultLocaleCode();
    if (localeCode.getLength() != 5 || localeCode == "ot-OT")
        return String("None");
    return localeCode.substr(3, 2);
}

}  // namespace corservices
