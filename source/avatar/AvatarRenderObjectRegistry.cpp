// The render-object registry; see AvatarRenderObjectRegistry.h.
#include "avatar/AvatarRenderObjectRegistry.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/IRenderObjectProto.h"
#include "items/ItemInfo.h"
#include "items/ItemTables.h"

#include <utility>

namespace {

// These four bits are tested against an item record's renderFlags in MakeDefaultObject, where the
// order of the tests decides when several are set.
constexpr uint32_t kRenderFlagOverlay = 0x4;
constexpr uint32_t kRenderFlagReplacementSprite = 0x20000;
constexpr uint32_t kRenderFlagFrontBackCape = 0x80000;
constexpr uint32_t kRenderFlagClone = 0x100000;

std::unique_ptr<AvatarRenderObjectRegistry> g_avatarRenderObjectRegistry;
uint32_t g_avatarRenderObjectRegistryGeneration = 1;

}  // namespace

int32_t GetCombinedItemId(int32_t wornItemId, int32_t extraItemId)
{
    return GetComboRenderItemId(wornItemId, extraItemId);
}

// Stores the builders only, so no item object is constructed here. If the table listed an id
// twice, the later row would replace the earlier one.
AvatarRenderObjectRegistry::AvatarRenderObjectRegistry()
{
    for (const AvatarRenderObjectRow& row : GetAvatarRenderObjectRows())
        m_objects[row.itemId].make = row.make;
}

AvatarRenderObject* AvatarRenderObjectRegistry::Stored(int32_t itemId)
{
    // Uses find and not the index operator, which would insert an empty entry for every id asked
    // about and inflate GetEntryCount.
    const auto found = m_objects.find(itemId);
    if (found == m_objects.end())
        return nullptr;
    Entry& entry = found->second;
    // The builder is cleared before it is called, so it runs at most once per entry. A request for
    // the same id from inside the builder finds a null object instead of recursing, and a builder
    // that returns null is not tried again. The entry takes ownership of the returned object.
    if (entry.make)
        entry.object.reset(std::exchange(entry.make, nullptr)(itemId));
    return entry.object.get();
}

AvatarRenderObjectRegistry::~AvatarRenderObjectRegistry()
{
    // Deletes the objects in ascending id order while all entries of the map still exist, before
    // the map itself is torn down.
    for (auto& [itemId, entry] : m_objects)
        entry.object.reset();
}

AvatarRenderObject* AvatarRenderObjectRegistry::Get(int32_t itemId)
{
    if (itemId == 0)
        return nullptr;
    // A fixed entry takes precedence over the render flags in the item database. The default path
    // is reached only when no object is stored, or when the builder gave null.
    if (AvatarRenderObject* object = Stored(itemId))
        return object;
    return MakeDefaultObject(itemId);
}

void AvatarRenderObjectRegistry::ForgetServedAvatar(const AvatarRenderData* d)
{
    for (auto& [itemId, entry] : m_objects) {
        // Entries not built yet have a null object and are skipped. Objects that serve another
        // avatar keep their pointer.
        if (entry.object && entry.object->m_pAvatarRenderData == d)
            entry.object->m_pAvatarRenderData = nullptr;
    }
}

AvatarRenderObject* AvatarRenderObjectRegistry::GetCombined(int32_t wornItemId, int32_t extraItemId)
{
    // A pair without a combined item gives id 0, which Get answers with null.
    return Get(GetCombinedItemId(wornItemId, extraItemId));
}

AvatarRenderObject* AvatarRenderObjectRegistry::MakeDefaultObject(int32_t itemId)
{
    const ItemInfo* item = FindAvatarItem(itemId);
    // Returns before touching the map, so a failed request leaves no entry and the next request
    // for the same id looks the record up again.
    if (!item || item->renderFlags == 0)
        return nullptr;
    const uint32_t flags = item->renderFlags;
    // The clone path is tried first. The prototype is looked up with Stored, which builds a fixed
    // entry if needed but makes no default object for it. If the prototype has no object, or its
    // object cannot clone, the item falls through to the flag choice below.
    if ((flags & kRenderFlagClone) && item->prototypeItemId != 0) {
        auto* maker = dynamic_cast<IRenderObjectProto*>(Stored(item->prototypeItemId));
        if (maker) {
            // This creates the item's entry at once. If Clone returns null, the entry stays empty
            // and the default object made below is put into it.
            std::unique_ptr<AvatarRenderObject>& clone = m_objects[itemId].object;
            clone.reset(maker->Clone(itemId));
            if (clone)
                return clone.get();
        }
    }
    std::unique_ptr<GenericAvatarRenderObject> object;
    // The first matching bit wins. Flags 0x20004, for example, have both the overlay and the
    // replacement bit and give the overlay object.
    if (flags & kRenderFlagOverlay)
        object = std::make_unique<DefaultOverlayRenderObject>(item->textureFile, itemId);
    else if (flags & kRenderFlagReplacementSprite)
        object = std::make_unique<DefaultReplacementSpriteRenderObject>();
    else if (flags & kRenderFlagFrontBackCape)
        object = std::make_unique<FrontBackCapeRenderObject>();
    else
        object = std::make_unique<GenericAvatarRenderObject>();
    // Added with OR, so bits the class set in its own constructor survive.
    object->m_flags |= flags;
    // The record's lists name cells of the record's sheet, which a server may overrun.
    object->m_holdCellsToSheet = true;
    // The frames, the id and the slot are all set before Init, so an Init override can rely on
    // them. Three of the four classes are built without arguments and get their id only here.
    object->SetFrames(item->frameList);
    object->SetSecondaryFrames(item->secondaryFrameList);
    object->m_itemId = itemId;
    object->m_clothingSlot = item->bodyPart;
    object->Init();
    // Taken before the move, because the local pointer is null afterwards. The map owns the object
    // and the caller gets a plain pointer.
    GenericAvatarRenderObject* made = object.get();
    m_objects[itemId].object = std::move(object);
    return made;
}

AvatarRenderObjectRegistry* GetAvatarRenderObjectRegistry()
{
    if (!g_avatarRenderObjectRegistry)
        g_avatarRenderObjectRegistry = std::make_unique<AvatarRenderObjectRegistry>();
    return g_avatarRenderObjectRegistry.get();
}

void DestroyAvatarRenderObjectRegistry()
{
    // Returning here also keeps the generation unchanged, since with no registry there are no
    // objects for worn lists to point at.
    if (!g_avatarRenderObjectRegistry)
        return;
    g_avatarRenderObjectRegistry.reset();
    // Must go with every reset: an avatar that compares its stored generation with this one would
    // otherwise keep using pointers to deleted objects.
    ++g_avatarRenderObjectRegistryGeneration;
}

uint32_t GetAvatarRenderObjectRegistryGeneration() { return g_avatarRenderObjectRegistryGeneration; }

void ForgetServedAvatarRecord(const AvatarRenderData* d)
{
    // Tests the global directly and does not call GetAvatarRenderObjectRegistry, which would build
    // a whole new registry just to forget one avatar, possibly during shutdown.
    if (g_avatarRenderObjectRegistry)
        g_avatarRenderObjectRegistry->ForgetServedAvatar(d);
}
