// What tells one version of a disk file from another without reading it: whether it exists, its
// size, its times of change and which file it is. A stamp taken when a file failed to load says,
// compared with a later one, whether trying it again could give anything new.
#pragma once

#include <cstdint>
#include <string>

struct FileStamp {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path`; a path that cannot be looked at gives the stamp of no file.
FileStamp GetFileStamp(const std::string& path);
