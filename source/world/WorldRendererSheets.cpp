// The sheets the world renderer loads when it is made, one row per sheet in loading order, and how
// each is cut. The resource manager shares surfaces, so a sheet another user has already cut keeps
// its grid: most rows set up only a fresh one.
#include "world/WorldRenderer.h"

#include "engine/core/Log.h"
#include "engine/renderer/Surface.h"
#include "engine/renderer/SurfaceAnim.h"
#include "world/WorldSheetFiles.h"

namespace {

enum class SheetSetUp {
    WhenFresh,      // only a surface still on its 1 x 1 grid
    WhenLoaded,     // any loaded surface
    WhenNot32Wide,  // a loaded surface whose frames are not yet 32 wide
    Always,         // required: a missing file is logged once here and drawn as nothing
};

enum class SheetGrid { FrameSize, FrameCount };

struct WorldSheetRow {
    const char* file;
    SheetSetUp setUp;
    SheetGrid grid;
    int32_t gridX;
    int32_t gridY;
    int32_t blendMode;     // -1 leaves the surface's own
    bool logWhenMissing;   // the liquids' sheets say so in the log
};

}  // namespace

void WorldRenderer::LoadSheets()
{
    using Member = SurfaceAnim* WorldRenderer::*;
    struct Row {
        Member member;
        int particleIndex;  // for the particle sheets (member null)
        WorldSheetRow sheet;
    };
    constexpr int kNone = -1;
    constexpr int32_t kMultiplyAlpha = Surface::kBlendMultiplyAlpha;
    constexpr int32_t kAdditive = Surface::kBlendAdditive;
    // The special crack sheet loads first but is set up after the crack sheet, so both rows keep
    // that order of set-up.
    const Row rows[] = {
        {&WorldRenderer::m_pCrackSheet, kNone,
         {"game/crack.hxtex", SheetSetUp::WhenFresh, SheetGrid::FrameSize, 32, 32, kMultiplyAlpha, false}},
        {&WorldRenderer::m_pSpecialCrackSheet, kNone,
         {"game/io_rcrack.hxtex", SheetSetUp::WhenFresh, SheetGrid::FrameSize, 32, 32, kMultiplyAlpha, false}},
        {&WorldRenderer::m_pNumberSheet, kNone,
         {"game/tiles_gch.hxtex", SheetSetUp::WhenNot32Wide, SheetGrid::FrameSize, 32, 32, -1, false}},
        {&WorldRenderer::m_pWaterSheet, kNone,
         {"game/water.hxtex", SheetSetUp::WhenFresh, SheetGrid::FrameSize, 32, 32, -1, true}},
        {&WorldRenderer::m_pFireSheet, kNone,
         {"game/fire.hxtex", SheetSetUp::WhenFresh, SheetGrid::FrameSize, 32, 32, kAdditive, true}},
        {&WorldRenderer::m_pDarkBlueWaterSheet, kNone,
         {"game/darkbluewater.hxtex", SheetSetUp::WhenFresh, SheetGrid::FrameSize, 32, 32, -1, true}},
        {&WorldRenderer::m_pGreenWaterSheet, kNone,
         {"game/greenwater.hxtex", SheetSetUp::WhenFresh, SheetGrid::FrameSize, 32, 32, -1, true}},
        {&WorldRenderer::m_pRainbowSheet, kNone,
         {"game/big_rainbow.hxtex", SheetSetUp::WhenFresh, SheetGrid::FrameSize, 64, 50, -1, false}},
        {&WorldRenderer::m_pPageOneSheet, kNone,
         {"game/tiles_page1.hxtex", SheetSetUp::WhenFresh, SheetGrid::FrameSize, 32, 32, -1, false}},
        {&WorldRenderer::m_pChemicalColorSheet, kNone,
         {"game/chem_col.hxtex", SheetSetUp::WhenFresh, SheetGrid::FrameSize, 8, 4, -1, false}},
        {&WorldRenderer::m_pLockOutlineSheet, kNone,
         {"game/lock_outline.hxtex", SheetSetUp::Always, SheetGrid::FrameCount, 4, 4, -1, false}},
        {&WorldRenderer::m_pVendOutlineSheet, kNone,
         {"game/vend_outline.hxtex", SheetSetUp::WhenLoaded, SheetGrid::FrameCount, 4, 4, -1, false}},
        {&WorldRenderer::m_pPickupBoxSheet, kNone,
         {"game/pickup_box.hxtex", SheetSetUp::Always, SheetGrid::FrameSize, 20, 20, -1, false}},
        {&WorldRenderer::m_pCreatureSheet, kNone,
         {"game/selk.hxtex", SheetSetUp::Always, SheetGrid::FrameSize, 32, 32, -1, false}},
        {nullptr, 0, {"game/particles6.hxtex", SheetSetUp::WhenLoaded, SheetGrid::FrameSize, 32, 32, -1, false}},
        {nullptr, 1, {"game/particles7.hxtex", SheetSetUp::WhenLoaded, SheetGrid::FrameSize, 32, 32, -1, false}},
        {nullptr, 2, {"game/particles8.hxtex", SheetSetUp::WhenLoaded, SheetGrid::FrameSize, 32, 32, -1, false}},
        {nullptr, 3, {"game/particles9.hxtex", SheetSetUp::WhenLoaded, SheetGrid::FrameSize, 32, 32, -1, false}},
    };
    for (const Row& row : rows) {
        const WorldSheetRow& sheetRow = row.sheet;
        SurfaceAnim* sheet = LoadWorldSheet(sheetRow.file);
        SurfaceAnim*& slot = row.member ? this->*row.member : m_pParticleSheets[row.particleIndex];
        slot = sheet;
        if (!sheet) {
            if (sheetRow.logWhenMissing)
                LogMessage("Pell forgot to add the png!");
            else if (sheetRow.setUp == SheetSetUp::Always)
                LogMessage("World sheet %s is missing: its parts of the world are not drawn", sheetRow.file);
            continue;
        }
        bool cut = true;
        switch (sheetRow.setUp) {
        case SheetSetUp::WhenFresh: cut = IsFreshSheet(sheet); break;
        case SheetSetUp::WhenNot32Wide: cut = sheet->GetFrameWidth() != 32.0f; break;
        case SheetSetUp::WhenLoaded:
        case SheetSetUp::Always: break;
        }
        if (!cut)
            continue;
        if (sheetRow.blendMode >= 0)
            sheet->SetBlendingMode(sheetRow.blendMode);
        sheet->SetSmoothing(false);
        if (sheetRow.grid == SheetGrid::FrameSize)
            sheet->SetupAnimBySize(sheetRow.gridX, sheetRow.gridY);
        else
            sheet->SetupAnim(sheetRow.gridX, sheetRow.gridY);
    }
}
