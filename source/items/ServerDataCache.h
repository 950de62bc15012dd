// The item database and the tribute texts as the server delivers them and the client caches them in
// its cache folder: the connect-time check of a cached copy against the hash the server announced,
// and the handling of a copy the server sends. The session decides when to call these and what to
// do with the outcome; the cache paths are the application's.
#pragma once

#include "engine/util/HXPack.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ItemInfoManager;
class PlayerTribute;

// The largest item database the client unpacks from a packet.
inline constexpr int32_t kMaxItemDatabaseSize = static_cast<int32_t>(kMaxUnpackedServerDataSize);

// What became of server data the client received.
enum class ServerDataReceipt {
    // Unreadable: nothing changed and nothing was cached.
    kRefused,
    // In use, but not what the server announced at connect, so not cached.
    kLoadedNotCached,
    // In use and cached.
    kCached,
    // In use; the cache file could not be written (the session disconnects).
    kCacheWriteFailed,
};

// The extra data of an item database packet as the blob it carries: as it is when `inflatedSize` is
// below 1, else a zlib stream of `inflatedSize` bytes. False, with a log line, for a damaged stream
// or a size above kMaxItemDatabaseSize.
[[nodiscard]] bool UnpackItemDatabase(const uint8_t* data, size_t size, int32_t inflatedSize, std::vector<uint8_t>* blob);

// Told the record count of a database that unpacked and will load, just before it is read over the
// records in use.
using BeforeItemRecordsRead = std::function<void(int32_t recordCount)>;

// An item database packet's extra data: unpacked, loaded, and cached at `cachePath` when its hash
// equals the one the server announced at connect.
[[nodiscard]] ServerDataReceipt ReceiveItemDatabase(ItemInfoManager& items, const uint8_t* data, size_t size,
                                      int32_t inflatedSize, uint32_t announcedHash, const std::string& cachePath,
                                      const BeforeItemRecordsRead& beforeRead = {});

// At connect: loads the cached item database when its hash equals the announced one. False when the
// copy is missing, differs or does not load; the session then asks the server for the database.
[[nodiscard]] bool LoadCachedItemDatabase(ItemInfoManager& items, const std::string& cachePath, uint32_t announcedHash);

// A tribute packet's extra data: loaded, and cached at `cachePath` when its hash equals the
// tribute's announced hash.
[[nodiscard]] ServerDataReceipt ReceivePlayerTribute(PlayerTribute& tribute, const uint8_t* data, size_t size,
                                       const std::string& cachePath);

// At connect, for a non-zero announced hash: loads the cached tribute when its hash equals the
// tribute's hash. False when the copy is missing, differs or does not load; the session then asks
// the server for it.
[[nodiscard]] bool LoadCachedPlayerTribute(PlayerTribute& tribute, const std::string& cachePath);
