// Write-to-temporary-then-rename file replacement.
#include "engine/core/SafeFileWrite.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The rename itself only lasts across a power cut once the folder's entry is on disk too. A failure
// here does not undo the replacement, so it is not reported.
void SyncFolderOf(const std::string& path)
{
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    fsync(folder);
    close(folder);
}

}  // namespace

bool WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& data)
{
    std::string tempPath = path + ".XXXXXX";
    const int fd = mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) {
        LogMessage("Unable to create a file beside %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }

    bool written = WriteAll(fd, data.data(), data.size()) && fsync(fd) == 0;
    int savedErrno = errno;
    if (close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (written && std::rename(tempPath.c_str(), path.c_str()) == 0) {
        SyncFolderOf(path);
        return true;
    }
    if (written)
        savedErrno = errno;
    unlink(tempPath.c_str());
    LogMessage("Unable to write %s: %s", path.c_str(), std::strerror(savedErrno));
    return false;
}
