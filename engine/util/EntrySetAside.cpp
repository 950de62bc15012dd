// Moving an entry aside under a free name; see EntrySetAside.h.
#include "engine/util/EntrySetAside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// A rename that never replaces an entry already at `to`. A file system without the exclusive rename
// (some network ones) gets a look first; the single-instance lock keeps another copy of the game
// from racing it.
int RenameNoReplace(int folder, const char* from, const char* to)
{
    if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return -1;
    struct stat info {};
    if (::fstatat(folder, to, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::renameat(folder, from, folder, to);
}

}  // namespace

std::optional<std::string> SetEntryAside(int folder, const char* name, const std::string& aside, int tries)
{
    for (int number = 0; number < tries; ++number) {
        const std::string candidate = number == 0 ? aside : aside + "." + std::to_string(number);
        if (RenameNoReplace(folder, name, candidate.c_str()) == 0)
            return candidate;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}
