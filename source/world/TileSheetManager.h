// The sheets items draw their tiles and icons from, loaded on first use and kept in a table by
// item id. Ids come in pairs (an item and the next odd id): slot 2k holds the sheet of item 2k,
// slot 2k + 1 its icon sheet. The surfaces belong to the resource manager; the table only points
// at them. One manager exists for the whole program (the App's).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SurfaceAnim;

class TileSheetManager {
public:
    TileSheetManager() = default;
    virtual ~TileSheetManager() = default;
    TileSheetManager(const TileSheetManager&) = delete;
    TileSheetManager& operator=(const TileSheetManager&) = delete;

    // The sheet (or the icon sheet) of the item's pair; null when the item has no record.
    SurfaceAnim* GetItemSurface(uint16_t itemId, bool icon);
    // Fill one slot of an even id. A missing sheet file is replaced by the temporary sheet, whose
    // cell (0, 3) the item then draws until the item database is loaded again; a missing icon
    // falls back to the sheet.
    void LoadItemSheet(uint16_t itemId);
    void LoadItemIcon(uint16_t itemId);
    // Frees the textures of every sheet in the table and empties it; they reload on next use.
    void UnloadAll();

    size_t GetSlotCount() const { return m_slots.size(); }

private:
    std::vector<SurfaceAnim*> m_slots;
};
