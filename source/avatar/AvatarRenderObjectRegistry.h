// The render object of every item: one shared object per item id, owned here. The fixed entries
// (the item classes of the registry's table) are listed with the registry and each is built on its
// first request, so only the items someone wears load their sheets (building all of them loaded
// every item sheet of the game); any other item gets, on its first request, a default object chosen
// by its render flags in the item database, or none.
//
// Avatars keep plain pointers to these objects. Destroying the registry (a fresh item database,
// shutdown) ends them all, so each destroy moves the registry generation on: a record whose worn
// list was built in an older generation rebuilds it before using it. Game thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>

class AvatarRenderData;
class AvatarRenderObject;

// One fixed entry: the item id and the function that builds its object (given the id).
struct AvatarRenderObjectRow {
    int32_t itemId;
    AvatarRenderObject* (*make)(int32_t itemId);
};

// The registry's table of fixed entries (AvatarRenderObjectRegistryContents.cpp).
std::span<const AvatarRenderObjectRow> GetAvatarRenderObjectRows();

class AvatarRenderObjectRegistry {
public:
    // Lists every fixed entry, to be built on its first request.
    AvatarRenderObjectRegistry();
    ~AvatarRenderObjectRegistry();
    AvatarRenderObjectRegistry(const AvatarRenderObjectRegistry&) = delete;
    AvatarRenderObjectRegistry& operator=(const AvatarRenderObjectRegistry&) = delete;

    // The object of `itemId`, made on demand from the item database; null for id 0, an item outside
    // the database or one without render flags (nothing is stored then).
    AvatarRenderObject* Get(int32_t itemId);
    // The object that draws worn item `wornItemId` together with the avatar's extra item; null when
    // the pair has none.
    AvatarRenderObject* GetCombined(int32_t wornItemId, int32_t extraItemId);
    size_t GetEntryCount() const { return m_objects.size(); }
    // Every object that last served `d` forgets it.
    void ForgetServedAvatar(const AvatarRenderData* d);

private:
    // The default object for an item record's render flags, or a clone of its prototype's object.
    AvatarRenderObject* MakeDefaultObject(int32_t itemId);

    // The stored object of `itemId`, a fixed entry's built now on its first request; null when none
    // is stored.
    AvatarRenderObject* Stored(int32_t itemId);

    // An item's object, and for a fixed entry not built yet its builder (the object null until then).
    struct Entry {
        std::unique_ptr<AvatarRenderObject> object;
        AvatarRenderObject* (*make)(int32_t) = nullptr;
    };
    std::map<int32_t, Entry> m_objects;
};

// The registry, built on first use (and again after a destroy). Never null.
AvatarRenderObjectRegistry* GetAvatarRenderObjectRegistry();
// Deletes the registry and all its objects; nothing when none exists.
void DestroyAvatarRenderObjectRegistry();
// An avatar's record is going: the registry's objects (when there is a registry) forget it as the
// avatar they last served, so a query another avatar asks without serving itself first never reaches
// the record that is gone.
void ForgetServedAvatarRecord(const AvatarRenderData* d);
// Moves on with every destroy of the registry; worn lists built in an older generation point at
// deleted objects.
uint32_t GetAvatarRenderObjectRegistryGeneration();

// The item whose object draws worn item `wornItemId` with the extra item `extraItemId`, or 0.
int32_t GetCombinedItemId(int32_t wornItemId, int32_t extraItemId);
