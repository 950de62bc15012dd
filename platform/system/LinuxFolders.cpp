#include "platform/system/LinuxFolders.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/system/FolderPath.h"

namespace platform {

namespace {

bool IsAbsoluteFolder(const char* path) { return path && path[0] == '/'; }

// Creating the folder costs a system call or two; do it once per folder the environment names.
// Never destroyed: the log asks for the save folder from other objects' destructors at exit.
void EnsureFolderExists(const std::string& folder)
{
    struct Created {
        std::mutex mutex;
        std::string folder;
    };
    static Created* created = new Created;
    std::lock_guard<std::mutex> lock(created->mutex);
    if (folder == created->folder)
        return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error)
        created->folder = folder;
}

}  // namespace

std::string LinuxFolders::SaveFolderFor(const char* xdgDataHome, const char* home)
{
    if (IsAbsoluteFolder(xdgDataHome))
        return EndWithSlash(std::string(xdgDataHome)) + kAppFolderName + "/";
    if (IsAbsoluteFolder(home))
        return EndWithSlash(std::string(home)) + ".local/share/" + kAppFolderName + "/";
    return {};
}

std::string LinuxFolders::FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return path.substr(0, slash + 1);
}

std::string LinuxFolders::SaveFolder() const
{
    std::string folder = SaveFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!folder.empty())
        EnsureFolderExists(folder);
    return folder;
}

std::string LinuxFolders::ConfigFolder() const
{
    const char* xdgConfigHome = std::getenv("XDG_CONFIG_HOME");
    if (IsAbsoluteFolder(xdgConfigHome))
        return EndWithSlash(std::string(xdgConfigHome)) + kAppFolderName + "/";
    const char* home = std::getenv("HOME");
    if (IsAbsoluteFolder(home))
        return EndWithSlash(std::string(home)) + ".config/" + kAppFolderName + "/";
    return {};
}

std::string LinuxFolders::RuntimeFolder() const
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsAbsoluteFolder(runtime))
        return EndWithSlash(std::string(runtime));
    return SaveFolder();
}

std::string LinuxFolders::ProgramFolder() const
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return FolderOf(exe.string());
}

}  // namespace platform
