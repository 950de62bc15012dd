// Texture files read and decoded once, for every later load of the same unchanged file on disk: for a process
// that loads the same read-only files into one fresh application and renderer after another, as the test programs
// do (each test starts its own, and reading and premultiplying the sheets again took a third of the item drawing
// tests' time). Surfaces load through the installed shelf; the program installs none, and without one every load
// reads and decodes its file. Whoever installs a shelf says which files it keeps (a fixed set of files, which no one
// writes while it lives), and it keeps one version of each: a file is told from another version of it by its
// stamp, the time of its last status change aside (adding a link to a file changes that, not its bytes). What a
// shelf hands out is never written to. Game thread only.
#pragma once

#include "engine/util/FileStamp.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class TextureFile;

// One kept file: its bytes as a load read them (packed files unpacked), and its raw levels' pixels as they are
// uploaded, premultiplied or not, decoded on first demand.
class KeptTextureFile {
public:
    KeptTextureFile(const uint8_t* bytes, size_t size) : m_bytes(bytes, bytes + size) {}

    const uint8_t* Bytes() const { return m_bytes.data(); }
    size_t Size() const { return m_bytes.size(); }
    // The pixels of raw level `index` of `file` (this file, parsed), as TextureFile::GetRawLevelPixels gives them.
    const std::vector<uint8_t>& LevelPixels(const TextureFile& file, size_t index, bool premultiply);

private:
    std::vector<uint8_t> m_bytes;
    std::map<std::pair<size_t, bool>, std::vector<uint8_t>> m_levels;
};

class TextureFileShelf {
public:
    // Whether the file of a stamp (a file that exists) may be kept.
    using KeepRule = std::function<bool(const FileStamp&)>;

    explicit TextureFileShelf(KeepRule keeps) : m_keeps(std::move(keeps)) {}
    TextureFileShelf(const TextureFileShelf&) = delete;
    TextureFileShelf& operator=(const TextureFileShelf&) = delete;

    bool Keeps(const FileStamp& stamp) const { return stamp.exists && m_keeps(stamp); }
    // The kept file of `stamp`; null when none is kept.
    const KeptTextureFile* Find(const FileStamp& stamp) const;
    // Keeps a copy of the file of `stamp` (one the shelf keeps), in place of an older version kept before.
    const KeptTextureFile* Keep(const FileStamp& stamp, const uint8_t* bytes, size_t size);
    // The kept file whose bytes start at `bytes`; null for bytes the shelf does not hold.
    KeptTextureFile* Holding(const uint8_t* bytes);

private:
    struct Entry {
        FileStamp stamp;
        std::unique_ptr<KeptTextureFile> file;
    };
    // One entry a file (device and inode), so a new version replaces the old one.
    static std::pair<uint64_t, uint64_t> FileOf(const FileStamp& stamp) { return {stamp.device, stamp.inode}; }
    static bool SameVersion(const FileStamp& a, const FileStamp& b);

    KeepRule m_keeps;
    std::map<std::pair<uint64_t, uint64_t>, Entry> m_entries;
    std::unordered_map<const uint8_t*, KeptTextureFile*> m_byBytes;
};

// The shelf surfaces load through; null (the default) for none. The caller keeps it alive while it is installed.
void SetTextureFileShelf(TextureFileShelf* shelf);
TextureFileShelf* GetTextureFileShelf();
