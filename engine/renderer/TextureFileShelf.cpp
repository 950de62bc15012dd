// The shelf of decoded texture files; see TextureFileShelf.h.
#include "engine/renderer/TextureFileShelf.h"

#include "engine/renderer/TextureFile.h"

namespace {

TextureFileShelf* g_textureFileShelf = nullptr;

}  // namespace

const std::vector<uint8_t>& KeptTextureFile::LevelPixels(const TextureFile& file, size_t index, bool premultiply)
{
    // One lookup both finds and reserves the slot, so each pair of level and premultiply flag is
    // decoded at most once. The returned reference stays good while other levels are added,
    // because a std::map never moves its elements.
    const auto [level, added] = m_levels.try_emplace({index, premultiply});
    if (added)
        level->second = file.GetRawLevelPixels(index, premultiply);
    return level->second;
}

bool TextureFileShelf::SameVersion(const FileStamp& a, const FileStamp& b)
{
    return a.exists == b.exists && a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modifiedNs == b.modifiedNs;
}

const KeptTextureFile* TextureFileShelf::Find(const FileStamp& stamp) const
{
    const auto found = m_entries.find(FileOf(stamp));
    if (found == m_entries.end() || !SameVersion(found->second.stamp, stamp))
        return nullptr;
    return found->second.file.get();
}

const KeptTextureFile* TextureFileShelf::Keep(const FileStamp& stamp, const uint8_t* bytes, size_t size)
{
    Entry& entry = m_entries[FileOf(stamp)];
    // Must come before the new file is assigned below: that assignment destroys the old file, and
    // its address is the key to erase. Pointers that Find or Keep gave out for the older version
    // end there too.
    if (entry.file)
        m_byBytes.erase(entry.file->Bytes());
    entry.stamp = stamp;
    entry.file = std::make_unique<KeptTextureFile>(bytes, size);
    // The byte vector is never resized after construction, so its start address can serve as the
    // key.
    m_byBytes[entry.file->Bytes()] = entry.file.get();
    return entry.file.get();
}

KeptTextureFile* TextureFileShelf::Holding(const uint8_t* bytes)
{
    const auto found = m_byBytes.find(bytes);
    return found != m_byBytes.end() ? found->second : nullptr;
}

void SetTextureFileShelf(TextureFileShelf* shelf) { g_textureFileShelf = shelf; }

TextureFileShelf* GetTextureFileShelf() { return g_textureFileShelf; }
