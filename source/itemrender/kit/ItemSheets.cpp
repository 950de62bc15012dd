/*
 * Turns sheet names into cut surfaces by two routes. A name written in code is looked up in a
 * fixed table that supplies its cell grid, while a name from an item record takes the grid from
 * the caller and must first pass a path check. Texture and overlay names share one helper for
 * this; the extra sheet is handed on to GetAvatarItemExtraSheet. Names that are turned down are
 * remembered for the rest of the run, so a loader that is called again and again logs each of them
 * once.
 */
#include "itemrender/kit/ItemSheets.h"

#include "avatar/AvatarItemLook.h"
#include "items/ItemInfo.h"

#include "engine/core/Log.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/FileNameUtils.h"

#include <set>
#include <string>

namespace {

// How a sheet is cut: cells of width x height pixels, or `byCount` width cells across and height down.
struct ItemSheetRow {
    std::string_view file;
    int32_t width;
    int32_t height;
    // Decides how the two numbers above are read: 16, 16 with true means a grid of 16 by 16 cells,
    // whereas 32, 32 with false means cells of 32 by 32 pixels.
    bool byCount;
};

// The search runs from the top and stops at the first match, so a second row for the same file
// would have no effect. Otherwise the order of rows is free.
constexpr ItemSheetRow kItemSheetRows[] = {
    {"game/particles2.hxtex", 32, 32, false},
    {"game/particles3.hxtex", 64, 64, false},
    {"game/particles5.hxtex", 32, 32, false},
    {"game/particles6.hxtex", 32, 32, false},
    {"game/particles7.hxtex", 16, 16, true},
    {"game/particles9.hxtex", 32, 32, false},
    {"game/particles_large2.hxtex", 64, 64, false},
    {"game/particles_large4.hxtex", 64, 64, false},
    {"game/wn_quaa.hxtex", 64, 64, false},
    {"game/bf_begchmp.hxtex", 64, 64, false},
    {"game/player_cosmetics1.hxtex", 32, 32, false},
    {"game/pv_rspdt.hxtex", 64, 64, false},
    {"game/player_feet_monthly1.hxtex", 32, 32, false},
    {"game/io_gosb.hxtex", 64, 64, false},
    {"game/io_phari.hxtex", 64, 64, false},
    {"game/pets/p_mynke.hxtex", 32, 32, false},
    {"game/pets/p_tvan.hxtex", 32, 32, false},
    {"game/particles8.hxtex", 32, 32, false},
    {"game/particles_large3.hxtex", 64, 64, false},
    {"game/wf_ddus.hxtex", 64, 64, false},
    {"game/st_caura.hxtex", 64, 64, false},
    {"game/wn_none.hxtex", 64, 64, false},
    {"game/pets/p_emdr.hxtex", 32, 32, false},
    {"game/particles_large1.hxtex", 64, 64, false},
    {"game/wn_zod.hxtex", 64, 64, false},
    {"game/pets/p_spg.hxtex", 32, 32, false},
    {"game/pets/p_sudr.hxtex", 32, 32, false},
    {"game/player_faceitem5.hxtex", 32, 32, false},
    {"game/pets/p_gobulb.hxtex", 32, 32, false},
    {"game/pets/p_goplurp.hxtex", 32, 32, false},
    {"game/pets/p_goelow.hxtex", 32, 32, false},
    {"game/particles4.hxtex", 32, 32, false},
    {"game/player_feet.hxtex", 32, 32, false},
    {"game/player_feet14.hxtex", 32, 32, false},
    {"game/player_extraleg.hxtex", 2, 1, true},
    {"game/ld_culv.hxtex", 64, 64, false},
    {"game/gd_snpw.hxtex", 64, 64, false},
    {"game/player_chestitem2.hxtex", 32, 32, false},
    {"game/mi_minbot.hxtex", 64, 64, false},
    {"game/nk_trut.hxtex", 64, 64, false},
    {"game/pets/p_mcbtlr.hxtex", 32, 32, false},
    {"game/pets/p_muser.hxtex", 32, 32, false},
    {"game/pets/p_pishp.hxtex", 32, 32, false},
    {"game/player_cosmetics2.hxtex", 32, 32, false},
    {"game/bk_wglow.hxtex", 32, 32, false},
    {"game/pv_rwds.hxtex", 64, 64, false},
    {"game/wn_week.hxtex", 64, 64, false},
    {"game/sf_goct.hxtex", 64, 64, false},
    {"game/io_gax.hxtex", 64, 64, false},
    {"game/io_wav.hxtex", 64, 64, false},
    {"game/gld_lock.hxtex", 64, 64, false},
    {"game/pets/p_spdud.hxtex", 32, 32, false},
    {"game/sf_pnxcaf.hxtex", 64, 64, false},
    {"game/io_rif.hxtex", 64, 64, false},
    {"game/particles.hxtex", 32, 32, false},
    {"game/player_handitem4.hxtex", 32, 32, false},
    {"game/player_back2.hxtex", 32, 32, false},
    {"game/pets/p_tdom.hxtex", 32, 32, false},
    {"game/transmografication.hxtex", 8, 8, true},
    {"game/bt_mov.hxtex", 64, 64, false},
    {"game/wf_tbo.hxtex", 64, 64, false},
    {"game/pets/p_pows.hxtex", 32, 32, false},
    {"game/player_handitem7.hxtex", 32, 32, false},
    {"game/io_pgwn.hxtex", 64, 64, false},
    {"game/robe_cloth.hxtex", 8, 10, false},
    {"game/ld_lolw.hxtex", 64, 64, false},
    {"game/pets/p_jbkoa.hxtex", 32, 32, false},
    {"game/tiles_page1.hxtex", 32, 32, false},
};

SurfaceAnim* LoadRecordSheet(const ItemInfo* item, std::string_view folder, const std::string& name, int32_t width,
                             int32_t height, bool byCount = false)
{
    // An empty name means the record has no such sheet, which is normal, so it returns null
    // without a log line.
    if (!item || name.empty())
        return nullptr;
    // The check sees the bare name, before the folder is put in front of it, and a refused name
    // never reaches the loader.
    if (!IsSafeRelativePath(name)) {
        // One set serves all items and both callers: if two items carry the same refused name,
        // only the first one's id is logged.
        static std::set<std::string> refusedNames;
        if (refusedNames.insert(name).second)
            LogMessage("Item %d: sheet name outside the game folder refused", item->id);
        return nullptr;
    }
    return LoadAvatarSheet(std::string(folder) + name, width, height, byCount);
}

}  // namespace

// The whole string has to match, folder included: "particles5.hxtex" without "game/" finds no row
// and gives null.
SurfaceAnim* LoadItemSheet(std::string_view file)
{
    for (const ItemSheetRow& row : kItemSheetRows) {
        if (row.file == file)
            return LoadAvatarSheet(std::string(row.file), row.width, row.height, row.byCount);
    }
    static std::set<std::string, std::less<>> unknownSheets;
    // emplace builds the stored string from the view, and its second result is true only when the
    // name was not in the set yet. The log call makes a string of its own because %s needs a
    // terminated text, which a view does not promise.
    if (unknownSheets.emplace(file).second)
        LogMessage("Item sheet %s has no cell grid and is not loaded", std::string(file).c_str());
    return nullptr;
}

SurfaceAnim* LoadItemExtraSheet(const ItemInfo* item, int32_t width, int32_t height)
{
    return GetAvatarItemExtraSheet(item, width, height);
}

SurfaceAnim* LoadItemTextureSheet(const ItemInfo* item, int32_t width, int32_t height)
{
    // The null test has to come before the call, since textureFile is read from the item while the
    // arguments are built, ahead of the helper's own test.
    return item ? LoadRecordSheet(item, "game/", item->textureFile, width, height) : nullptr;
}

SurfaceAnim* LoadItemOverlaySheet(const ItemInfo* item, int32_t columns, int32_t rows)
{
    // The final true makes the numbers cell counts: 4 columns and 2 rows cut the file into eight
    // cells, whatever its size in pixels.
    return item ? LoadRecordSheet(item, "game/", item->overlayTexture, columns, rows, true) : nullptr;
}
