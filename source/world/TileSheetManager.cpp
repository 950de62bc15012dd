// See TileSheetManager.h.
#include "world/TileSheetManager.h"

#include "engine/core/Log.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/FileNameUtils.h"
#include "source/hud/ConsoleLog.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "world/WorldSheetFiles.h"

namespace {

// Turns item ids into sheets on demand: a request rounds the id down to its even partner, grows
// the table to hold the pair and loads the slots it needs that are still null. The loaders choose
// the cell size from the item's record and fall back to another picture when a file does not load.
// A slot that stays null is tried again at the next request.
constexpr const char* kTemporarySheet = "game/tiles_page1.hxtex";

bool IsCutSpreadType(int32_t spreadType) { return spreadType >= 1 && spreadType <= 10; }

}  // namespace

SurfaceAnim* TileSheetManager::GetItemSurface(uint16_t itemId, bool icon)
{
    // Clearing the low bit gives both ids of a pair the same slots: 12 and 13 both find their
    // sheet in slot 12 and their icon in slot 13.
    const size_t sheetSlot = itemId & ~1u;
    if (m_slots.size() < sheetSlot + 2)
        m_slots.resize(sheetSlot + 2, nullptr);
    // The sheet is loaded even when only the icon is wanted, since the icon loader falls back to
    // this slot.
    if (!m_slots[sheetSlot])
        LoadItemSheet(static_cast<uint16_t>(sheetSlot));
    if (!icon)
        return m_slots[sheetSlot];
    if (!m_slots[sheetSlot + 1])
        LoadItemIcon(static_cast<uint16_t>(sheetSlot));
    return m_slots[sheetSlot + 1];
}

void TileSheetManager::LoadItemSheet(uint16_t itemId)
{
    ItemInfoManager* items = GetItemInfoManager();
    const ItemInfo* item = items->GetItem(itemId);
    if (!item) {
        LogMessage("Error, can't locate tile %d data", itemId);
        return;
    }
    // The loaders are public, so the table may not have been grown by GetItemSurface yet.
    if (m_slots.size() < static_cast<size_t>(itemId) + 2)
        m_slots.resize(static_cast<size_t>(itemId) + 2, nullptr);
    const std::string path = "game/" + item->textureFile;
    SurfaceAnim* sheet = LoadWorldSheet(path);
    if (sheet) {
        sheet->SetSmoothing(false);
        if (IsCutSpreadType(item->spreadType)) {
            if (itemId == 5020 || itemId == 8306)
                sheet->SetupAnimBySize(64, 64);
            else if ((item->flags2 & 0x10000) != 0)
                sheet->SetupAnimBySize(64, 32);
            else
                sheet->SetupAnimBySize(32, 32);
        }
        m_slots[itemId] = sheet;
        return;
    }
    ConsoleLogPrintf("Can't load tilesheet %s... using temp tilesheet for item %d", path.c_str(), itemId);
    sheet = LoadWorldSheet(kTemporarySheet);
    if (sheet)
        sheet->SetSmoothing(false);
    m_slots[itemId] = sheet;
    items->SetItemSpriteCell(itemId, 1, 0, 3);
}

void TileSheetManager::LoadItemIcon(uint16_t itemId)
{
    const ItemInfo* item = GetItemInfoManager()->GetItem(itemId);
    if (!item) {
        ConsoleLogPrintf("Error, can't locate tile %d data", itemId);
        return;
    }
    if (m_slots.size() < static_cast<size_t>(itemId) + 2)
        m_slots.resize(static_cast<size_t>(itemId) + 2, nullptr);
    // The extension carries no dot, so one more character is cut when there is an extension:
    // "a.hxtex" gives the base "a" and the icon file "a_icon.hxtex".
    const std::string extension = GetFileExtension(item->textureFile);
    const std::string base = item->textureFile.substr(0, item->textureFile.size() - extension.size() -
                                                             (extension.empty() ? 0 : 1));
    SurfaceAnim* icon = LoadWorldSheet("game/" + base + "_icon." + extension);
    if (!icon) {
        m_slots[itemId + 1u] = m_slots[itemId];
        return;
    }
    icon->SetSmoothing(false);
    if (IsCutSpreadType(item->spreadType))
        icon->SetupAnimBySize(32, 32);
    m_slots[itemId + 1u] = icon;
}

void TileSheetManager::UnloadAll()
{
    for (SurfaceAnim* sheet : m_slots) {
        if (sheet)
            sheet->Kill();
    }
    m_slots.clear();
}
