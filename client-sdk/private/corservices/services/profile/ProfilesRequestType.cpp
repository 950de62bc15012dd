// The texts of the lookup kinds.
#include "corservices/services/profile/ProfilesRequestType.h"

#include <array>

namespace corservices {

namespace {

constexpr std::array<const char*, 4> kProfilesRequestTypeTexts = {"ProfileId", "PlatformId", "UserId", "Username"};

}  // namespace

const char* ProfilesRequestType::getString(Enum value)
{
    if (value < 0 || static_cast<std::size_t>(value) >= kProfilesRequestTypeTexts.size())
        return "Unknown Type";
    return kProfilesRequestTypeTexts[static_cast<std::size_t>(value)];
}

}  // namespace corservices
