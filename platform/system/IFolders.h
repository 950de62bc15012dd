// The two folders the game lives between: the program's own folder (resources are read relative to
// it) and the per-user save folder (settings and the log). Both paths end in "/"; an empty path means
// the folder could not be found.
#pragma once

#include <string>

namespace platform {

class IFolders {
public:
    virtual ~IFolders() = default;
    virtual std::string SaveFolder() const = 0;
    virtual std::string ProgramFolder() const = 0;
};

}  // namespace platform
