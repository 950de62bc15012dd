// Where diagnostic text goes for a developer watching the program run (a debugger's output window
// on the platforms the game came from).
#pragma once

#include <string_view>

namespace platform {

class IDebugOutput {
public:
    virtual ~IDebugOutput() = default;
    // Writes the text as it is; callers add their own line ends.
    virtual void Write(std::string_view text) = 0;
};

}  // namespace platform
