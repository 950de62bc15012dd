// The demo's world names; see DemoWorldNames.h.
#include "tests/support/game/DemoWorldNames.h"

#include <algorithm>
#include <cctype>

namespace testsupport {

std::string DemoWorldName(const std::string& asked)
{
    std::string name = asked;
    // The cast keeps negative chars out of toupper, whose argument must fit an unsigned char.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return name;
}

bool IsRefusedDemoWorldName(const std::string& name)
{
    // The empty name is tested apart because all_of holds over an empty range; 24 characters still
    // pass, 25 do not.
    return name.empty() || name.size() > kLongestDemoWorldName ||
           !std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace testsupport
