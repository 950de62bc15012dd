// The local player's inventory and its record; see PlayerItems.h.
#include "items/PlayerItems.h"

#include "items/InventoryHost.h"
#include "items/InventoryOrder.h"
#include "items/ItemIdSet.h"
#include "items/ItemInfoManager.h"
#include "items/ItemPredicates.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"
#include "session/SessionConstants.h"

#include "engine/core/Log.h"
#include "engine/util/FieldMover.h"
#include "engine/util/TextUtils.h"

#include <algorithm>
#include <cstdint>

namespace {

// The inventory outside any session.
class NoSessionHost final : public InventoryHost {
public:
    // With no big backpack, Serialize uses the 8-bit entry count and leaves the record version at
    // 0.
    bool IsBigBackpack() const override { return false; }
    bool IsTutorialRestricted() const override { return false; }
    bool WorldHasAltFistFlag() const override { return false; }
    bool HasLocalPlayer() const override { return false; }
    bool LocalPlayerHasWorldLockAccess() const override { return false; }
    void UpdatePunchButtonIcon() override {}
    std::string GetInventoryTabFilter() const override { return "All"; }
    std::string GetInventorySearchFilter() const override { return std::string(); }
};

// One shared instance, built on the first call. It holds no state, so handing it out by non-const
// reference lets Host() return a usable object in both of its forms.
NoSessionHost& NoSession()
{
    static NoSessionHost host;
    return host;
}

// Must equal the bytes that MoveEntry moves: two for the id, one for the count and one for the
// flags. The size checks in Serialize and ReadEntries rest on it.
constexpr int kEntryBytes = 4;
constexpr int kFaceSlot = 4;
// A face item that lights the player's surroundings, fuelled by the light item or the world's lock.
constexpr int32_t kLightFaceItem = 3576;
constexpr int32_t kLightFuelItem = 3306;
constexpr int32_t kGuildLockItem = 5814;
constexpr int32_t kClothingType = 20;
// An item id the tool bar never takes.
constexpr int32_t kNoItemId = 65535;
// Clients from this protocol number on split written records at kInventoryRecordSplit entries.
constexpr int32_t kFirstSplittingProtocol = 94;

const ItemInfo* Record(int32_t id) { return GetItemInfoManager()->GetItem(id); }

bool IsDungeon(int32_t id)
{
    const ItemInfo* item = Record(id);
    return item != nullptr && item->IsDungeonItem();
}

// Tools held as a single unit: their count is forced to 1 on reading and writing the record, and a
// pick-up puts them in quick slot 0.
bool IsSingleUnitTool(int32_t id) { return id == kFistItem || id == kWrenchItem || id == kAlternativeFistItem; }

// The clothing slot of the item's record; -1 without a record or for a slot outside 0..8.
int ClothingSlotOf(int32_t id)
{
    const ItemInfo* item = Record(id);
    if (item == nullptr || item->bodyPart < 0 || item->bodyPart >= kBodyPartCount)
        return -1;
    return item->bodyPart;
}

// Serves both directions, so the order of these three calls is the entry's layout in the record.
void MoveEntry(FieldMover& f, InventoryEntry& entry)
{
    f.Value(entry.itemID);
    f.Value(entry.count);
    f.Value(entry.flags);
}

// Whether `bytes` more fit a buffer of `size` bytes at `offset`; a null buffer only measures.
bool Fits(const uint8_t* buffer, int size, int offset, int64_t bytes)
{
    // The offset is checked before the subtraction, and the sizes are compared in 64 bits so a
    // large entry count cannot wrap. With size 1024 and offset 1000, 24 bytes fit and 28 do not.
    return buffer == nullptr || (offset >= 0 && offset <= size && bytes <= int64_t{size} - offset);
}

}  // namespace

// Callers can use the result without a null check, because the no-session host stands in until
// SetHost supplies one.
const InventoryHost& PlayerItems::Host() const { return m_host != nullptr ? *m_host : NoSession(); }

InventoryHost& PlayerItems::Host() { return m_host != nullptr ? *m_host : NoSession(); }

int PlayerItems::AddItem(int32_t itemID, int amount)
{
    if (itemID == kGemsItem)
        return 0;
    const ItemInfo* item = Record(itemID);
    // Entries store the id in 16 bits, so a larger id would turn into another item: 65537 would be
    // stored as 1.
    if (item == nullptr || itemID > UINT16_MAX) {
        LogError("PlayerItems::AddItem() nullptr == pItemInfo itemID=%d", itemID);
        return 0;
    }
    if (amount < 1)
        return 0;
    m_filterDirty = true;

    InventoryEntry* entry = FindItem(itemID);
    if (entry == nullptr) {
        // The limit applies to new entries; a stack already held can still grow. The capacity from
        // the record is not consulted here but in CanAddItem, which a caller has to ask
        // beforehand.
        if (m_items.size() >= kMaxInventoryEntries) {
            LogMessage("inventory overload");
            return 0;
        }
        if (item->IsDungeonItem())
            IncreaseDungeonItem(1);
        // The pointer is taken after push_back, since growing the vector may move the entries. The
        // new entry starts at 0 units, but amount is at least 1 and so is the stack limit, so it
        // does not stay empty.
        m_items.push_back({static_cast<uint16_t>(itemID), 0, 0});
        entry = &m_items.back();
    }
    // The count is set rather than increased, so adding such an item again leaves it at one unit.
    if (item->maxAmount == 0 && amount == 1) {
        entry->count = 1;
        return 1;
    }
    // A stack size of 0 holds one unit; a count the server set above the stack size never shrinks.
    const int max = std::max<int>(item->maxAmount, 1);
    // With a stack size of 200, 195 held and 10 offered, 5 are added. With 210 held, the free room
    // of -10 is raised to 0 and nothing changes.
    const int added = std::min(amount, std::max(max - entry->count, 0));
    entry->count = static_cast<uint8_t>(entry->count + added);
    return added;
}

bool PlayerItems::CanAddItem(int32_t itemID) const
{
    // These ids are accepted before the record, the stack and the capacity are looked at.
    if (itemID == kGemsItem || itemID == 1626 || itemID == 5996)
        return true;
    // Id 0 stands for no particular item here: the answer is whether there is room for one more
    // entry.
    if (itemID == 0)
        return m_items.size() < m_capacity;
    const ItemInfo* item = Record(itemID);
    if (item == nullptr)
        return false;
    // An item already held needs no new entry, so a full backpack does not matter; what counts is
    // room in its stack. Items of type 64 are refused once one is held.
    if (const InventoryEntry* entry = FindItem(itemID))
        return item->type != 64 && entry->count < item->maxAmount;
    if (item->IsDungeonItem())
        return m_dungeonItemBalance < 0;
    return m_items.size() < m_capacity;
}

int PlayerItems::RemoveItem(int32_t itemID, int amount)
{
    if (itemID == kGemsItem)
        return 0;
    m_filterDirty = true;
    InventoryEntry* entry = FindItem(itemID);
    if (entry == nullptr)
        return 0;
    // A negative amount counts as 0, so the stack stays as it is and its count is returned.
    int removed = std::max(amount, 0);
    // Asking for more than is held is logged and then treated as removing the whole stack.
    if (entry->count < removed) {
        LogMessage("Error, can't remove all %d items of type %d from inventory", amount, itemID);
        removed = entry->count;
    }
    const int left = entry->count - removed;
    if (left == 0) {
        // RemoveEntry erases the element that `entry` points to, so the pointer must not be used
        // after this call.
        RemoveEntry(itemID);
        return 0;
    }
    entry->count = static_cast<uint8_t>(left);
    return left;
}

void PlayerItems::RemoveEntry(int32_t itemID)
{
    const auto held = std::find_if(m_items.begin(), m_items.end(),
                                   [&](const InventoryEntry& entry) { return entry.itemID == itemID; });
    if (held == m_items.end())
        return;
    // The balance moves by one per entry, not per unit, mirroring the step AddItem takes when it
    // creates the entry.
    if (IsDungeon(itemID))
        ReduceDungeonItem(1);
    // Quick slots hold item ids, not pointers, so nothing empties them unless it is done here.
    // They would otherwise go on naming an item that is no longer held.
    for (uint16_t& slot : m_quickSlots) {
        if (slot == itemID)
            slot = 0;
    }
    m_items.erase(held);
    m_filterDirty = true;
}

InventoryEntry* PlayerItems::FindItem(int32_t itemID)
{
    // Shares the search of the const overload. Casting the const away is valid because this
    // overload is called on a non-const inventory.
    return const_cast<InventoryEntry*>(static_cast<const PlayerItems*>(this)->FindItem(itemID));
}

const InventoryEntry* PlayerItems::FindItem(int32_t itemID) const
{
    // A linear search that stops at the first match. ReadEntries does not merge entries with the
    // same id, so a later duplicate stays out of reach of the methods that look items up here.
    for (const InventoryEntry& entry : m_items) {
        if (entry.itemID == itemID)
            return &entry;
    }
    return nullptr;
}

int PlayerItems::GetItemCount(int32_t itemID) const
{
    const InventoryEntry* entry = FindItem(itemID);
    return entry != nullptr ? entry->count : 0;
}

uint16_t PlayerItems::GetClothing(int slot) const
{
    if (slot < 0 || slot >= kBodyPartCount)
        return 0;
    return m_clothing[static_cast<size_t>(slot)];
}

int32_t PlayerItems::GetWornLightRadius() const
{
    // Each of the nine records may carry the int's highest value.
    int64_t radius = 0;
    for (const uint16_t id : m_clothing) {
        if (const ItemInfo* item = Record(id))
            radius += item->lightRadius;
    }
    // Two records of 2,000,000,000 add up to 4,000,000,000, which is returned as 2,147,483,647
    // instead of wrapping to a negative radius.
    return static_cast<int32_t>(std::clamp<int64_t>(radius, INT32_MIN, INT32_MAX));
}

bool PlayerItems::IsWornLightActive() const
{
    // The clothing slot is read from m_clothing, so the item has to be worn and not merely held.
    if (!Host().HasLocalPlayer() || m_clothing[kFaceSlot] != kLightFaceItem)
        return false;
    if (GetItemCount(kLightFuelItem) > 0)
        return true;
    // Reached when no fuel item is held; access to the world's lock then keeps the light on.
    return Host().LocalPlayerHasWorldLockAccess();
}

bool PlayerItems::ToggleClothing(int32_t itemID)
{
    InventoryEntry* entry = FindItem(itemID);
    if (entry == nullptr) {
        LogMessage("Can't toggle item %d as clothing, don't have it", itemID);
        return false;
    }
    // Both refusals come before the first change, so a false result leaves the clothing and the
    // flags untouched.
    const int slot = ClothingSlotOf(itemID);
    if (slot < 0) {
        LogMessage("Can't toggle item %d as clothing, it has no clothing slot", itemID);
        return false;
    }
    m_filterDirty = true;
    uint16_t& worn = m_clothing[static_cast<size_t>(slot)];
    // Being worn is recorded twice, as the flag on the entry and as the id in m_clothing. Each
    // branch below changes both together; the flag is what gets written to the record.
    if ((entry->flags & kInventoryFlagWorn) != 0) {
        entry->flags &= static_cast<uint8_t>(~kInventoryFlagWorn);
        worn = 0;
        return true;
    }
    // The slot's previous item must lose its flag before the new one takes over, or two entries
    // would claim the same slot. If that item is no longer held, clearing the slot is enough.
    if (worn != 0) {
        if (InventoryEntry* previous = FindItem(worn))
            previous->flags &= static_cast<uint8_t>(~kInventoryFlagWorn);
        worn = 0;
    }
    entry->flags |= kInventoryFlagWorn;
    worn = static_cast<uint16_t>(itemID);
    return true;
}

void PlayerItems::UnequipAll()
{
    for (uint16_t& worn : m_clothing) {
        if (worn == 0)
            continue;
        if (InventoryEntry* entry = FindItem(worn))
            entry->flags &= static_cast<uint8_t>(~kInventoryFlagWorn);
        worn = 0;
    }
    m_filterDirty = true;
}

void PlayerItems::SetWornClothes(const std::array<uint16_t, kBodyPartCount>& ids)
{
    // ToggleClothing takes off an item that is already worn, so everything has to come off first
    // for the calls below to put items on.
    UnequipAll();
    for (const uint16_t id : ids) {
        if (id != 0)
            ToggleClothing(id);
    }
}

uint16_t PlayerItems::GetQuickSlot(int slot) const
{
    if (slot < 0 || slot >= kQuickSlotCount)
        return 0;
    return m_quickSlots[static_cast<size_t>(slot)];
}

void PlayerItems::SetQuickSlot(int slot, int32_t itemID)
{
    if (slot < 0 || slot >= kQuickSlotCount)
        return;
    // Whether the item is held is not checked here; ValidateQuickSlots later empties the slot if
    // it is not. The id is cut to 16 bits.
    m_quickSlots[static_cast<size_t>(slot)] = static_cast<uint16_t>(itemID);
    OnFirstQuickSlotChanged();
}

int PlayerItems::GetQuickSlotIndex(int32_t itemID) const
{
    for (int slot = 0; slot < kQuickSlotCount; ++slot) {
        if (m_quickSlots[static_cast<size_t>(slot)] == itemID)
            return slot;
    }
    return -1;
}

void PlayerItems::ValidateQuickSlots()
{
    for (uint16_t& slot : m_quickSlots) {
        // Slot 0 is treated like the others, so a tool that is not held is cleared from it too.
        if (slot != 0 && FindItem(slot) == nullptr)
            slot = 0;
    }
}

void PlayerItems::FillEmptyQuickSlots()
{
    static const ItemIdSet typesOffToolBar{20, 107, 0, 1, 44};
    // The test reads the live quick slots, so an item placed earlier in the same call no longer
    // qualifies and cannot take a second slot.
    const auto qualifies = [&](uint16_t id) {
        const ItemInfo* item = Record(id);
        return id != kNoItemId && item != nullptr && !typesOffToolBar.Contains(item->type) &&
               GetQuickSlotIndex(id) < 0;
    };
    // The cursor is shared by all slots and does not go back. An entry that was turned down stays
    // unsuitable, because slots only gain items during this call. The result follows the order of
    // m_items, so sorting first changes which items are chosen.
    size_t cursor = 0;
    for (uint16_t& slot : m_quickSlots) {
        if (slot != 0)
            continue;
        while (cursor < m_items.size() && !qualifies(m_items[cursor].itemID))
            ++cursor;
        if (cursor == m_items.size())
            return;
        slot = m_items[cursor].itemID;
        ++cursor;
    }
}

void PlayerItems::AssignQuickSlotForPickup(int32_t itemID)
{
    static const ItemIdSet ignoredItems{0, kGemsItem, 980, kSealItem};
    static const ItemIdSet ignoredTypes{20, 107, 37, 114, 129, 64};
    if (ignoredItems.Contains(itemID))
        return;
    if (IsSingleUnitTool(itemID)) {
        // A tool replaces whatever slot 0 holds. Under the tutorial restriction, picking up any of
        // the tools puts the fist there.
        m_quickSlots[0] = static_cast<uint16_t>(Host().IsTutorialRestricted() ? kFistItem : itemID);
        OnFirstQuickSlotChanged();
        return;
    }
    const ItemInfo* item = Record(itemID);
    // An item already on the tool bar keeps its place, so repeated pick-ups do not shift the
    // slots.
    if (item == nullptr || ignoredTypes.Contains(item->type) || itemID == 6336 || GetQuickSlotIndex(itemID) >= 0)
        return;
    for (int slot = 1; slot < kQuickSlotCount; ++slot) {
        if (m_quickSlots[static_cast<size_t>(slot)] == 0) {
            m_quickSlots[static_cast<size_t>(slot)] = static_cast<uint16_t>(itemID);
            return;
        }
    }
    // All three slots are taken, so the one in slot 1 drops out and the others move down. Slots 1
    // to 3 holding 10, 20 and 30 become 20, 30 and 40 when item 40 is picked up. Slot 0 is left to
    // the tools.
    m_quickSlots[1] = m_quickSlots[2];
    m_quickSlots[2] = m_quickSlots[3];
    m_quickSlots[3] = static_cast<uint16_t>(itemID);
}

void PlayerItems::CycleFirstQuickSlot(bool alternative)
{
    uint16_t& first = m_quickSlots[0];
    // The `alternative` argument matters only when leaving the fist; either other tool leads back
    // to it. Anything else in the slot is logged and left in place.
    if (first == kFistItem) {
        first = static_cast<uint16_t>(alternative ? kAlternativeFistItem : kWrenchItem);
    } else if (first == kWrenchItem || first == kAlternativeFistItem) {
        first = kFistItem;
    } else {
        LogError("Inappropriate item ID in the first QuickSlotItem");
        return;
    }
    OnFirstQuickSlotChanged();
}

void PlayerItems::OnFirstQuickSlotChanged()
{
    // On other servers a change of the slot has no effect on the button.
    if (IsExtendedServerProtocol())
        Host().UpdatePunchButtonIcon();
}

void PlayerItems::IncreaseDungeonItem(int n)
{
    if (!IsExtendedServerProtocol())
        return;
    m_dungeonItemBalance += n;
    if (m_dungeonItemBalance > 0)
        LogError("PlayerItems::IncreaseDungeonItem() should not be, you have used more than you can use for PVE items, "
                 "you need to check before you want to add PVE items.");
}

void PlayerItems::ReduceDungeonItem(int n)
{
    if (!IsExtendedServerProtocol())
        return;
    m_dungeonItemBalance -= n;
    if (m_dungeonItemBalance < 0) {
        LogError("PlayerItems::ReduceDungeonItem() should not be, there must be some error.");
        m_dungeonItemBalance = 0;
    }
}

void PlayerItems::RecountDungeonItems()
{
    if (!IsExtendedServerProtocol())
        return;
    for (const InventoryEntry& entry : m_items) {
        if (IsDungeon(entry.itemID))
            IncreaseDungeonItem(1);
    }
    m_dungeonItemBalance = 0;
}

void PlayerItems::SortItems()
{
    // Sorting moves entries in place, so a pointer from FindItem may afterwards refer to another
    // item. Clothing and quick slots store ids and are not affected.
    std::stable_sort(m_items.begin(), m_items.end(), CompareInventoryEntries);
    m_filterDirty = true;
}

const std::vector<InventoryEntry>& PlayerItems::GetFilteredItems()
{
    // The host's tab and search text are read only during a rebuild, so a change to them goes
    // unnoticed until MarkFilterDirty is called. The same holds for counts or flags changed
    // directly through a pointer from FindItem. The list holds copies of the entries.
    if (m_filterDirty) {
        BuildFilteredList(m_items, m_filteredItems, Host().GetInventoryTabFilter(), Host().GetInventorySearchFilter());
        m_filterDirty = false;
    }
    return m_filteredItems;
}

void PlayerItems::BuildFilteredList(const std::vector<InventoryEntry>& source, std::vector<InventoryEntry>& target,
                                    const std::string& tab, const std::string& search) const
{
    static const ItemInfo kNoRecord;
    // The target is emptied before the source is read, so the two must be different vectors.
    target.clear();
    const bool alternativeFist = IsExtendedServerProtocol() && Host().WorldHasAltFistFlag();
    const std::string needle = ToLowerCaseString(search);
    for (const InventoryEntry& entry : source) {
        const ItemInfo* found = GetItemInfoManager()->GetItemOrFallback(entry.itemID);
        // An entry without even a fallback record is still classified and matched, using a default
        // record.
        const ItemInfo& item = found != nullptr ? *found : kNoRecord;
        const InventoryClass itemClass = ClassifyInventoryItem(entry.itemID, item.type, alternativeFist);
        // The search ignores case and matches any part of the name. Always-shown items skip the
        // search but still have to pass the tab test below.
        const bool matches = itemClass == InventoryClass::kAlwaysShown || needle.empty() ||
                             ToLowerCaseString(item.GetName(true)).find(needle) != std::string::npos;
        if (matches && InventoryTabShows(tab, itemClass))
            target.push_back(entry);
    }
}

bool PlayerItems::SerializeHead(RecordHead& head, FieldMover& f) const
{
    // The same calls read into `head` or write from it. Only `head` is touched, not the members,
    // so a failed read has nothing to undo in the inventory.
    f.Value(head.version);
    f.Value(head.capacity);
    // The version read just now decides the count's width.
    if (Host().IsBigBackpack() && head.version != 0) {
        // The variable's type sets how many bytes are moved, hence a local of the right width. The
        // head takes 5 + 2 = 7 bytes here and 5 + 1 = 6 in the other branch. When writing,
        // Serialize has already checked that the count fits this width.
        auto count = static_cast<uint16_t>(head.count);
        f.Value(count);
        head.count = count;
    } else {
        auto count = static_cast<uint8_t>(head.count);
        f.Value(count);
        head.count = count;
    }
    return f.Ok();
}

bool PlayerItems::ReadEntries(const RecordHead& head, FieldMover& f, int bufferSize)
{
    // Checked before the loop, so a count the buffer cannot back is refused at once: 65535 entries
    // would need 262,140 bytes.
    if (!f.CountFits(head.count, kEntryBytes)) {
        LogMessage("Inventory record refused: %u entries run past the end of its %d bytes", head.count, bufferSize);
        return false;
    }
    // Entries and clothing are gathered in locals and moved into the members at the end, so a
    // failure partway leaves the inventory as it was.
    std::vector<InventoryEntry> items;
    std::array<uint16_t, kBodyPartCount> clothing{};
    const int32_t itemCount = GetItemInfoManager()->GetItemCount();
    for (uint32_t i = 0; i < head.count; ++i) {
        InventoryEntry entry;
        MoveEntry(f, entry);
        if (!f.Ok())
            return false;
        // A skipped entry has already been read in full, so the next one starts at the right byte.
        // One bad entry therefore costs itself and not the whole record.
        if (entry.itemID == 0 || entry.itemID >= itemCount || entry.count == 0) {
            LogMessage("Illegal item %d in player inventory, skipping", entry.itemID);
            continue;
        }
        if (IsForbiddenInventoryItem(entry.itemID, false)) {
            LogMessage("[Removing Illegal Item] [Glitch] %d for player", entry.itemID);
            continue;
        }
        if (entry.itemID == kGuildLockItem) {
            LogMessage("[ILLEGAL_GUILD_LOCK] removing guild lock for player");
            continue;
        }
        if (IsSingleUnitTool(entry.itemID))
            entry.count = 1;
        // The record has no separate list of worn clothes; the nine slots are rebuilt from the
        // flags of the entries.
        if ((entry.flags & kInventoryFlagWorn) != 0) {
            const int slot = ClothingSlotOf(entry.itemID);
            if (Record(entry.itemID)->type == kClothingType && slot >= 0)
                clothing[static_cast<size_t>(slot)] = entry.itemID;
            else
                LogMessage("Tried to equipment item %d, a non clothes item?", entry.itemID);
        }
        items.push_back(entry);
    }
    // Nothing below can fail, so the members change together. The old clothing is replaced as a
    // whole, including slots that are now empty.
    m_items = std::move(items);
    m_clothing = clothing;
    m_capacity = head.capacity;
    return true;
}

bool PlayerItems::WriteEntries(FieldMover& f, uint8_t* overflowBuffer, int* overflowOffset, bool writeAll)
{
    // This corrects the held entries themselves, not just the written bytes, and happens even when
    // the call only measures.
    for (InventoryEntry& entry : m_items) {
        if (IsSingleUnitTool(entry.itemID))
            entry.count = 1;
    }
    const bool split = !writeAll && ClientProtocolVersion >= kFirstSplittingProtocol;
    // Must give the same number as the calculation in Serialize, whose size check covers exactly
    // this many entries. With splitting on, 300 entries put 245 in the record and leave 55.
    const size_t inRecord = split ? std::min(m_items.size(), size_t{kInventoryRecordSplit}) : m_items.size();
    for (size_t i = 0; i < inRecord; ++i)
        MoveEntry(f, m_items[i]);
    if (!f.Ok() || inRecord == m_items.size() || overflowBuffer == nullptr)
        return f.Ok();
    // The whole buffer is zeroed, including any bytes before the overflow offset, so the space
    // after the last entry holds no leftovers.
    std::fill_n(overflowBuffer, kInventoryOverflowBufferSize, 0);
    FieldMover overflow(overflowBuffer, kInventoryOverflowBufferSize, overflowOffset, true);
    for (size_t i = inRecord; i < m_items.size(); ++i)
        MoveEntry(overflow, m_items[i]);
    return overflow.Ok();
}

bool PlayerItems::Serialize(uint8_t* buffer, int bufferSize, uint8_t* overflowBuffer, int* offset,
                            int* overflowOffset, bool write, bool writeAll)
{
    // Set before any check, so a refused call also causes a rebuild of the panel's list, with
    // unchanged content.
    m_filterDirty = true;
    if (!write && buffer == nullptr) {
        LogMessage("Inventory record refused: there is no data to read");
        return false;
    }
    // Gives the code below a valid offset to read and restore when the caller passes none.
    int ignoredOverflow = 0;
    if (overflowOffset == nullptr)
        overflowOffset = &ignoredOverflow;

    if (write) {
        // The same condition that SerializeHead uses to choose the count's width; the two must
        // stay in step or the size check would be off by a byte.
        const bool wide = Host().IsBigBackpack() && m_recordVersion != 0;
        const size_t count = m_items.size();
        const bool split = !writeAll && ClientProtocolVersion >= kFirstSplittingProtocol;
        const size_t inRecord = split ? std::min(count, size_t{kInventoryRecordSplit}) : count;
        // The 5 is the version byte plus the four bytes of the capacity. For 300 entries with a
        // 16-bit count and splitting on, the record needs 5 + 2 + 980 = 987 bytes and the overflow
        // 55 * 4 = 220.
        const int64_t recordBytes = 5 + (wide ? 2 : 1) + int64_t{kEntryBytes} * static_cast<int64_t>(inRecord);
        const int64_t overflowBytes = overflowBuffer != nullptr
                                          ? int64_t{kEntryBytes} * static_cast<int64_t>(count - inRecord)
                                          : 0;
        // The head states the full number of entries, including those sent to the overflow buffer,
        // so the full count must fit: up to 255 in 8 bits, up to 65535 in 16.
        if (count > (wide ? 0xFFFFu : 0xFFu)) {
            LogMessage("Inventory record not written: its %s count cannot say %zu entries", wide ? "16-bit" : "8-bit",
                       count);
            return false;
        }
        if (!Fits(buffer, bufferSize, *offset, recordBytes) ||
            !Fits(overflowBuffer, kInventoryOverflowBufferSize, *overflowOffset, overflowBytes)) {
            LogMessage("Inventory record not written: %zu entries do not fit its buffers", count);
            return false;
        }
    }

    // Moving fields advances the caller's offsets, so the starting values are kept to put them
    // back on failure.
    const int startOffset = *offset;
    const int startOverflowOffset = *overflowOffset;
    RecordHead head{m_recordVersion, m_capacity, static_cast<uint32_t>(m_items.size())};
    FieldMover f(buffer, bufferSize, offset, write);
    if (!SerializeHead(head, f)) {
        LogMessage("Inventory record refused: its %d bytes end inside its head", bufferSize);
        *offset = startOffset;
        return false;
    }
    const bool entriesMoved = write ? WriteEntries(f, overflowBuffer, overflowOffset, writeAll)
                                    : ReadEntries(head, f, bufferSize);
    if (!entriesMoved) {
        *offset = startOffset;
        *overflowOffset = startOverflowOffset;
        return false;
    }

    // The version that was read decides only the width of that record's count and is not kept. The
    // version for the next write comes from the host.
    m_recordVersion = Host().IsBigBackpack() ? 1 : 0;
    ValidateQuickSlots();
    RecountDungeonItems();
    // Has to follow ValidateQuickSlots, which would clear the slot again if the fist is not among
    // the entries. After a read, slot 0 thus holds the fist whatever it held before.
    if (!write)
        m_quickSlots[0] = kFistItem;
    return true;
}
