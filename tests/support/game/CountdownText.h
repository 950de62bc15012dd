// The milliseconds a countdown's text shows ("M:SS.CC" or "SS.CC", a score after it), to the
// centisecond, as a player reads them; -1 for a text that shows none.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace testsupport {

inline int64_t CountdownTextMs(const std::string& text)
{
    unsigned long long minutes = 0;
    unsigned seconds = 0;
    unsigned centiseconds = 0;
    if (std::sscanf(text.c_str(), "%llu:%u.%u", &minutes, &seconds, &centiseconds) == 3)
        return static_cast<int64_t>((minutes * 60 + seconds) * 1000 + centiseconds * 10);
    if (std::sscanf(text.c_str(), "%u.%u", &seconds, &centiseconds) == 2)
        return static_cast<int64_t>(seconds) * 1000 + centiseconds * 10;
    return -1;
}

}  // namespace testsupport
