// The platforms' names as the profiles service spells them.
#include <corservices/services/profile/PlatformType.h>

#include <array>

namespace corservices {

namespace {

constexpr std::array<const char*, 11> kPlatformTypeNames = {
    "xbl", "psn", "vantapass", "wiiu", "switch", "steam", "cormobile", "google", "oculus", "gamecenter", "fenlark",
};
// The platform this library is built for.
constexpr const char* kCurrentPlatformName = "vantapass";

}  // namespace

const char* PlatformType::getName(const Enum& value)
{
    if (value == Current)
        return kCurrentPlatformName;
    if (value < 0 || static_cast<std::size_t>(value) >= kPlatformTypeNames.size())
        return "error";
    return kPlatformTypeNames[static_cast<std::size_t>(value)];
}

}  // namespace corservices
