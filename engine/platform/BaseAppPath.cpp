#include "engine/platform/BaseAppPath.h"

#include "engine/platform/SharedText.h"
#include "platform/system/IFolders.h"
#include "platform/system/SystemServices.h"

namespace {

// Set by the game during start-up, read from anywhere; never destroyed, so it outlives its readers.
SharedText& TheDataFolder()
{
    static SharedText* folder = new SharedText;
    return *folder;
}

}  // namespace

std::string GetBaseAppPath() { return platform::GetSystemServices().folders->ProgramFolder(); }

std::string GetExeFolder() { return GetBaseAppPath(); }

std::string GetSavePath() { return platform::GetSystemServices().folders->SaveFolder(); }

void SetDataFolderPath(const std::string& path) { TheDataFolder().Set(path); }

std::string GetDataFolderPath() { return TheDataFolder().Get(); }
