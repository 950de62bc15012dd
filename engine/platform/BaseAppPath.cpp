#include "engine/platform/BaseAppPath.h"

#include <mutex>

#include "platform/system/IFolders.h"
#include "platform/system/SystemServices.h"

namespace {

// Set by the game during start-up, read from anywhere.
struct DataFolder {
    std::mutex mutex;
    std::string path;
};

DataFolder& TheDataFolder()
{
    static DataFolder* folder = new DataFolder;
    return *folder;
}

}  // namespace

std::string GetBaseAppPath() { return platform::GetSystemServices().folders->ProgramFolder(); }

std::string GetExeFolder() { return GetBaseAppPath(); }

std::string GetSavePath() { return platform::GetSystemServices().folders->SaveFolder(); }

void SetDataFolderPath(const std::string& path)
{
    DataFolder& folder = TheDataFolder();
    std::lock_guard<std::mutex> lock(folder.mutex);
    folder.path = path;
}

std::string GetDataFolderPath()
{
    DataFolder& folder = TheDataFolder();
    std::lock_guard<std::mutex> lock(folder.mutex);
    return folder.path;
}
