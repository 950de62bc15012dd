// The headless folders: whatever the test points them at (usually a temporary folder); a missing
// trailing "/" is added.
#pragma once

#include <string>
#include <utility>

#include "platform/system/FolderPath.h"
#include "platform/system/IFolders.h"

namespace platform {

class FixedFolders final : public IFolders {
public:
    FixedFolders(std::string saveFolder, std::string programFolder)
        : m_saveFolder(EndWithSlash(std::move(saveFolder))), m_programFolder(EndWithSlash(std::move(programFolder)))
    {
    }

    std::string SaveFolder() const override { return m_saveFolder; }
    std::string ProgramFolder() const override { return m_programFolder; }

    void SetSaveFolder(std::string folder) { m_saveFolder = EndWithSlash(std::move(folder)); }
    void SetProgramFolder(std::string folder) { m_programFolder = EndWithSlash(std::move(folder)); }

private:
    std::string m_saveFolder;
    std::string m_programFolder;
};

}  // namespace platform
