// A source that serves whole files from somewhere other than the disk, and the process-wide list
// of them that the loaders ask before the disk (newest first).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FileSource {
public:
    virtual ~FileSource() = default;
    // The file's bytes with their count in `size`, or null when this source does not have it.
    // Like the disk loader, a source returns one byte more than the count, that byte 0.
    virtual std::unique_ptr<uint8_t[]> Load(const std::string& name, int32_t* size) = 0;
    virtual bool Exists(const std::string& name) = 0;
};

using FileSourceList = std::vector<std::unique_ptr<FileSource>>;

// The process-wide list, empty until somebody adds a source; it lives until the process ends.
FileSourceList& GetFileSourceList();
