// Write-to-temporary-then-rename file replacement.
#include "engine/core/SafeFileWrite.h"

#include "engine/core/Log.h"
#include "engine/core/WriteAll.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The file a write to `path` lands in: `path` itself, or the end of the chain of symbolic links it
// starts (relative links count from their own folder). A link to a file that does not exist yet
// names the file to create. Empty, with errno set, for a chain that loops or cannot be read.
std::string FollowLinks(const std::string& path)
{
    std::string target = path;
    // The hop limit of the kernel's own path walk.
    constexpr int kMaxLinks = 40;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat info {};
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        std::string link(PATH_MAX, '\0');
        const ssize_t length = readlink(target.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<size_t>(length) >= link.size())
            return {};
        link.resize(static_cast<size_t>(length));
        target = link.front() == '/' ? link : FolderOf(target) + "/" + link;
    }
    errno = ELOOP;
    return {};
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

bool WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& data, ReplacedFileMode mode,
                        std::string* why)
{
    const auto fail = [why](const char* format, const std::string& file, int error) {
        LogMessage(format, file.c_str(), std::strerror(error));
        if (why)
            *why = std::strerror(error);
        return false;
    };
    const std::string target = FollowLinks(path);
    if (target.empty())
        return fail("Unable to follow the link %s: %s", path, errno);
    std::string tempPath = target + ".XXXXXX";
    const int fd = mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0)
        return fail("Unable to create a file beside %s: %s", target, errno);

    // The bits are set before any byte is written, so the data is never readable by more than it
    // ends up readable by.
    struct stat existing {};
    const bool keep = mode == ReplacedFileMode::kKeepPrevious && stat(target.c_str(), &existing) == 0;
    const mode_t bits = keep ? existing.st_mode & 07777 : 0600;
    bool written = fchmod(fd, bits) == 0 && WriteAll(fd, data.data(), data.size()) && fsync(fd) == 0;
    int savedErrno = errno;
    if (close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (written && std::rename(tempPath.c_str(), target.c_str()) == 0) {
        SyncFolderOf(target);
        return true;
    }
    if (written)
        savedErrno = errno;
    unlink(tempPath.c_str());
    return fail("Unable to write %s: %s", target, savedErrno);
}
