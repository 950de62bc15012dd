#include "platform/system/FileOps.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

RemoveResult RemoveFileAt(const std::string& path)
{
    if (unlink(path.c_str()) == 0)
        return RemoveResult::Removed;
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
        return RemoveResult::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return RemoveResult::AccessDenied;
    default:
        return RemoveResult::Failed;
    }
}

bool CreateFolderAt(const std::string& path)
{
    return !path.empty() && mkdir(path.c_str(), 0777) == 0;
}

bool IsRegularFileAt(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace platform
