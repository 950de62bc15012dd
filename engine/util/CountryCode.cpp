// The player's country; see CountryCode.h.
#include "engine/util/CountryCode.h"

#include "engine/platform/PlatformInfo.h"
#include "engine/util/TextUtils.h"

std::string GetCountryCode()
{
    const std::string region = GetRegionString();
    if (region.size() != 5)
        return "00";
    return ToLowerCaseString(region.substr(3, 2));
}
