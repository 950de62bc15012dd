// Whole-file loading and file tests; see FileSystem.h.
#include "engine/util/FileSystem.h"

#include "engine/core/Log.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/util/File_Default.h"
#include "engine/util/HXPack.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

enum class DiskReadResult { kNotOpened, kNoMemory, kRead };

// Reads the disk file `path` into size + 1 bytes, the last one 0.
DiskReadResult ReadDiskFile(const std::string& path, std::unique_ptr<uint8_t[]>* data,
                            int32_t* size)
{
    File_Default file;
    if (!file.Open(path, kFileModeRead))
        return DiskReadResult::kNotOpened;
    const int64_t fileSize = file.GetSize();
    // The size travels as an int32 and the buffer holds one byte more.
    if (fileSize >= std::numeric_limits<int32_t>::max()) {
        LogMessage("%s is too large to load (%lld bytes)", path.c_str(),
                   static_cast<long long>(fileSize));
        return DiskReadResult::kNoMemory;
    }
    // Not zero-filled first: the read writes every byte of a whole file, and the bytes a read that
    // falls short of the size (an I/O error, a file that shrank, a system file that claims more than
    // it holds) leaves are zeroed after it, so no stale heap byte is handed out.
    const auto length = static_cast<size_t>(fileSize);
    data->reset(new (std::nothrow) uint8_t[length + 1]);
    if (!*data)
        return DiskReadResult::kNoMemory;
    uint8_t* bytes = data->get();
    if (!file.Read(bytes, length)) {
        const size_t got = static_cast<size_t>(std::clamp<int64_t>(file.GetPos(), 0, fileSize));
        std::memset(bytes + got, 0, length - got);
    }
    bytes[length] = 0;
    *size = static_cast<int32_t>(fileSize);
    return DiskReadResult::kRead;
}

}  // namespace

std::string GetDiskPath(const std::string& name, bool addBasePath)
{
    return addBasePath ? GetBaseAppPath() + name : name;
}

std::unique_ptr<uint8_t[]> LoadFileIntoMemory(FileSourceList& sources, const std::string& name,
                                              int32_t* size, bool addBasePath, bool unpack)
{
    std::unique_ptr<uint8_t[]> data;
    int32_t loadedSize = 0;
    for (auto source = sources.rbegin(); source != sources.rend() && !data; ++source)
        data = (*source)->Load(name, &loadedSize);

    if (!data) {
        if (ReadDiskFile(GetDiskPath(name, addBasePath), &data, &loadedSize) != DiskReadResult::kRead)
            return nullptr;
    }

    if (unpack && IsPackedFile(data.get(), static_cast<size_t>(loadedSize)))
        data = DecompressPackedFile(data.get(), static_cast<size_t>(loadedSize), &loadedSize);
    if (data)
        *size = loadedSize;
    return data;
}

bool FileExistsInSources(FileSourceList& sources, const std::string& name, bool addBasePath)
{
    const std::string path = GetDiskPath(name, addBasePath);
    for (auto source = sources.rbegin(); source != sources.rend(); ++source) {
        if ((*source)->Exists(path))
            return true;
    }
    File_Default file;
    return file.Open(path, kFileModeRead);
}

bool FileExists(const std::string& name)
{
    return FileExistsInSources(GetFileSourceList(), name, false);
}

int64_t GetFileSize(const std::string& name)
{
    File_Default file;
    if (!file.Open(name, kFileModeRead)) {
        LogMessage("Unable to open %s to get file size", name.c_str());
        return -1;
    }
    return file.GetSize();
}

std::unique_ptr<uint8_t[]> ReadWholeFile(const std::string& name, int32_t* size)
{
    *size = 0;
    std::unique_ptr<uint8_t[]> data;
    switch (ReadDiskFile(name, &data, size)) {
    case DiskReadResult::kNotOpened: return nullptr;
    case DiskReadResult::kNoMemory: *size = -1; return nullptr;
    case DiskReadResult::kRead: return data;
    }
    return nullptr;
}
