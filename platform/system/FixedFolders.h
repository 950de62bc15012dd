// The headless folders: whatever the test points them at (usually a temporary folder); a missing
// trailing "/" is added. The configuration and runtime folders are sub-folders of the save folder
// unless set, so everything a test writes stays in its own folder.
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
    std::string ConfigFolder() const override
    {
        return m_configFolder.empty() && !m_saveFolder.empty() ? m_saveFolder + "config/" : m_configFolder;
    }
    std::string RuntimeFolder() const override
    {
        return m_runtimeFolder.empty() && !m_saveFolder.empty() ? m_saveFolder + "run/" : m_runtimeFolder;
    }

    void SetSaveFolder(std::string folder) { m_saveFolder = EndWithSlash(std::move(folder)); }
    void SetProgramFolder(std::string folder) { m_programFolder = EndWithSlash(std::move(folder)); }
    void SetConfigFolder(std::string folder) { m_configFolder = EndWithSlash(std::move(folder)); }
    void SetRuntimeFolder(std::string folder) { m_runtimeFolder = EndWithSlash(std::move(folder)); }

private:
    std::string m_saveFolder;
    std::string m_programFolder;
    std::string m_configFolder;
    std::string m_runtimeFolder;
};

}  // namespace platform
