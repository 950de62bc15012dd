// The real folders: the save folder under the user's XDG data folder, the program folder from the
// running executable's path.
#pragma once

#include <string>

#include "platform/system/IFolders.h"

namespace platform {

inline constexpr const char* kAppFolderName = "Bramblia";

class LinuxFolders final : public IFolders {
public:
    // $XDG_DATA_HOME/Bramblia/ (or $HOME/.local/share/Bramblia/), created on first use so that the
    // first run's log is not lost.
    std::string SaveFolder() const override;
    // The folder of /proc/self/exe.
    std::string ProgramFolder() const override;
    // $XDG_CONFIG_HOME/Bramblia/ (or $HOME/.config/Bramblia/); not created here.
    std::string ConfigFolder() const override;
    // $XDG_RUNTIME_DIR/ when it names an absolute folder, else the save folder.
    std::string RuntimeFolder() const override;

    // The save folder for the given environment values (either may be null); empty when neither
    // names an absolute folder. A relative XDG_DATA_HOME is ignored, as the XDG rules require.
    static std::string SaveFolderFor(const char* xdgDataHome, const char* home);
    // The folder part of an executable's path, ending in "/"; empty when the path has none.
    static std::string FolderOf(const std::string& path);
};

}  // namespace platform
