// The folders the game lives between: the program's own folder (resources are read relative to it),
// the per-user save folder (settings and the log), the per-user configuration folder (keys that must
// not travel with the saved settings) and the runtime folder (locks that end with the process). All
// paths end in "/"; an empty path means the folder could not be found.
#pragma once

#include <string>

namespace platform {

class IFolders {
public:
    virtual ~IFolders() = default;
    virtual std::string SaveFolder() const = 0;
    virtual std::string ProgramFolder() const = 0;
    virtual std::string ConfigFolder() const = 0;
    virtual std::string RuntimeFolder() const = 0;
};

}  // namespace platform
