// Server data and its cached copies; see ServerDataCache.h.
#include "items/ServerDataCache.h"

#include "items/ItemInfoManager.h"
#include "items/PlayerTribute.h"

#include "engine/core/Log.h"
#include "engine/core/SafeFileWrite.h"
#include "engine/util/FileSystem.h"
#include "engine/util/HXPack.h"
#include "engine/util/HashUtils.h"

#include <limits>

namespace {

// The engine's hash of a non-empty byte run (a length of 0 would mean "up to a zero byte" to it).
uint32_t HashOf(const std::vector<uint8_t>& bytes)
{
    return HashString(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// The sizes HashOf can take: its int32_t cast must not overflow, and 0 has another meaning to the
// hash.
bool FitsHash(size_t size) { return size > 0 && size <= static_cast<size_t>(std::numeric_limits<int32_t>::max()); }

// The cached copy at `path` when there is one whose hash equals `announcedHash`.
bool ReadCurrentCopy(const std::string& path, uint32_t announcedHash, std::vector<uint8_t>* bytes)
{
    int32_t size = 0;
    const std::unique_ptr<uint8_t[]> data = ReadWholeFile(path, &size);
    if (!data || size <= 0)
        return false;
    // `bytes` is filled before the hash is compared, so it holds the stale copy when the result is
    // false; callers use it only on true.
    bytes->assign(data.get(), data.get() + size);
    return HashOf(*bytes) == announcedHash;
}

// Caches data already in use, but only when it is what the server announced: anything else would
// be taken for current at the next connect.
ServerDataReceipt CacheIfAnnounced(const char* what, const std::vector<uint8_t>& bytes, uint32_t announcedHash,
                                   const std::string& path)
{
    const uint32_t hash = FitsHash(bytes.size()) ? HashOf(bytes) : 0;
    if (hash != announcedHash) {
        LogMessage("%s from the server hashes to %08X, not to the announced %08X: not caching it", what, hash,
                   announcedHash);
        // The data is already loaded at this point and stays in use; only the copy for later
        // connects is given up.
        return ServerDataReceipt::kLoadedNotCached;
    }
    if (!WriteFileReplacing(path, bytes)) {
        LogMessage("Error writing %s. Out of storage space? Who knows what's going to happen now!", path.c_str());
        return ServerDataReceipt::kCacheWriteFailed;
    }
    return ServerDataReceipt::kCached;
}

}  // namespace

bool UnpackItemDatabase(const uint8_t* data, size_t size, int32_t inflatedSize, std::vector<uint8_t>* blob)
{
    // A size below 1 means the bytes were sent uncompressed, and they are copied as they are.
    if (inflatedSize < 1) {
        blob->assign(data, data + size);
        return true;
    }
    // Both limits are tested before any memory is set aside for the output, and they keep the
    // casts to uint32_t below from changing a value.
    if (inflatedSize > kMaxItemDatabaseSize || size > std::numeric_limits<uint32_t>::max()) {
        LogMessage("Item database refused: %d bytes unpacked is more than the %d allowed", inflatedSize,
                   kMaxItemDatabaseSize);
        return false;
    }
    const std::unique_ptr<uint8_t[]> out =
        InflateToMemory(data, static_cast<uint32_t>(size), static_cast<uint32_t>(inflatedSize), kMaxItemDatabaseSize);
    if (!out) {
        LogMessage("Item database refused: its %zu compressed bytes do not unpack to %d", size, inflatedSize);
        return false;
    }
    blob->assign(out.get(), out.get() + inflatedSize);
    return true;
}

// The steps run from the least to the most binding: unpack, count the records, tell the caller,
// load, cache. The hash and the cached file cover the unpacked blob, not the compressed bytes,
// because LoadCachedItemDatabase hashes the file and hands it straight to LoadFromMem.
ServerDataReceipt ReceiveItemDatabase(ItemInfoManager& items, const uint8_t* data, size_t size,
                                      int32_t inflatedSize, uint32_t announcedHash, const std::string& cachePath,
                                      const BeforeItemRecordsRead& beforeRead)
{
    std::vector<uint8_t> blob;
    if (!UnpackItemDatabase(data, size, inflatedSize, &blob))
        return ServerDataReceipt::kRefused;
    // Checked before anything makes way for it: a blob the load would refuse changes nothing.
    const int32_t recordCount = ItemInfoManager::CountLoadableRecords(blob.data(), blob.size());
    if (recordCount < 0)
        return ServerDataReceipt::kRefused;
    // Optional, and called only once the count has shown the blob to be loadable; it is the
    // caller's last step before the records are read.
    if (beforeRead)
        beforeRead(recordCount);
    if (!items.LoadFromMem(blob.data(), blob.size()))
        return ServerDataReceipt::kRefused;
    return CacheIfAnnounced("Item database", blob, announcedHash, cachePath);
}

// False when the copy is missing, hashes differently or is refused by the load. The && keeps
// `items` untouched unless the hash matched.
bool LoadCachedItemDatabase(ItemInfoManager& items, const std::string& cachePath, uint32_t announcedHash)
{
    std::vector<uint8_t> blob;
    return ReadCurrentCopy(cachePath, announcedHash, &blob) && items.LoadFromMem(blob.data(), blob.size());
}

ServerDataReceipt ReceivePlayerTribute(PlayerTribute& tribute, const uint8_t* data, size_t size,
                                       const std::string& cachePath)
{
    // Loading comes before caching, so bytes the tribute refuses never reach the disk.
    if (!tribute.Load(data, size))
        return ServerDataReceipt::kRefused;
    const std::vector<uint8_t> bytes(data, data + size);
    // The announced hash is taken from the tribute itself, where the item database gets it as a
    // parameter.
    return CacheIfAnnounced("Player tribute", bytes, static_cast<uint32_t>(tribute.hash), cachePath);
}

// tribute.hash must already hold the announced hash when this is called, since it decides whether
// the cached copy is current.
bool LoadCachedPlayerTribute(PlayerTribute& tribute, const std::string& cachePath)
{
    std::vector<uint8_t> bytes;
    return ReadCurrentCopy(cachePath, static_cast<uint32_t>(tribute.hash), &bytes) &&
           tribute.Load(bytes.data(), bytes.size());
}
