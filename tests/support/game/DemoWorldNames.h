// The world names the bundled server's demo takes. A world's name is the same in any case, and the
// demo keeps it in capitals; a name of anything but letters and digits, or longer than the world
// select's entry lets a player type, is refused: no world is made of it.
#pragma once

#include <cstddef>
#include <string>

namespace testsupport {

inline constexpr size_t kLongestDemoWorldName = 24;

// `asked` as the demo keeps it: in capitals.
std::string DemoWorldName(const std::string& asked);
bool IsRefusedDemoWorldName(const std::string& name);

}  // namespace testsupport
