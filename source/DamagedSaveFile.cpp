// Moving a damaged saved-settings file aside; see DamagedSaveFile.h.
#include "source/DamagedSaveFile.h"

#include "engine/core/Log.h"
#include "engine/util/EntrySetAside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The set-aside names tried: a bound on the files a file damaged again and again leaves behind.
constexpr int kDamagedSetAsideNames = 100;
// A variable file is never larger (VariantDB reads none beyond it).
constexpr off_t kMaxKeptFileBytes = off_t{256} << 20;
constexpr size_t kMaxSettingNameLength = 255;

// The game's settings are named in printable characters ("tankid_name", "order_3"): a record of
// another name met past the damage is more likely made of the damage than of the file.
bool IsSettingName(std::string_view name)
{
    return !name.empty() && name.size() <= kMaxSettingNameLength &&
           std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c <= '~'; });
}

// Like the file it was: a file 0600, a folder its owner's alone; a link has no bits of its own.
void MakeKeptFileOwnerOnly(int folder, const std::string& name, const struct stat& info)
{
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        return;
    const mode_t bits = S_ISREG(info.st_mode) ? 0600 : info.st_mode & 0700;
    if (::fchmodat(folder, name.c_str(), bits, 0) != 0)
        LogMessage("Cannot make %s its owner's alone: %s", name.c_str(), std::strerror(errno));
}

// The kept file's bytes, for the records it holds past its damage; empty when it cannot be read.
std::vector<uint8_t> ReadKeptFile(int folder, const std::string& name, const struct stat& info)
{
    if (!S_ISREG(info.st_mode) || info.st_size <= 0 || info.st_size > kMaxKeptFileBytes)
        return {};
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t part = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (part <= 0)
            break;
        got += static_cast<size_t>(part);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

}  // namespace

KeptDamagedFile KeepDamagedFileAside(const std::string& folder, const std::string& name,
                                     const VariantFileDamage& damage, VariantDB& settings)
{
    KeptDamagedFile kept;
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::optional<std::string> asideName =
        folderFd < 0 ? std::nullopt : SetEntryAside(folderFd, name.c_str(), name + ".damaged", kDamagedSetAsideNames);
    const int asideError = errno;
    kept.keptAside = asideName.has_value();
    kept.keptAs = asideName.value_or(name);
    // What it holds whole past its damage is read where it stands: a file that cannot be moved keeps
    // the run from saving, not from using what survived in it.
    struct stat info {};
    if (folderFd >= 0 && ::fstatat(folderFd, kept.keptAs.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (kept.keptAside)
            MakeKeptFileOwnerOnly(folderFd, kept.keptAs, info);
        const std::vector<uint8_t> bytes = ReadKeptFile(folderFd, kept.keptAs, info);
        if (damage.offset < bytes.size())
            kept.salvaged = settings.SalvageFromMemory(bytes.data(), bytes.size(), damage.offset, &IsSettingName);
    }
    if (folderFd >= 0)
        ::close(folderFd);
    if (kept.keptAside)
        LogError("%s%s cannot be read whole (%s): it is kept as %s, and what it holds whole is used", folder.c_str(),
                 name.c_str(), damage.why.c_str(), kept.keptAs.c_str());
    else
        LogError("%s%s cannot be read whole (%s), and it cannot be moved aside (%s): it is not written over",
                 folder.c_str(), name.c_str(), damage.why.c_str(), std::strerror(asideError));
    if (kept.salvaged > 0)
        LogMessage("%zu settings were read from %s past its damage", kept.salvaged, kept.keptAs.c_str());
    return kept;
}
