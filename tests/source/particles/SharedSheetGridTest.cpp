// A burst's cut of a sheet is its own: the sheets come from the application's surface cache and are
// shared with the world's tile drawing and with other bursts, each of which cuts the surface its way.
// Bursts that name a sheet draw their cells on their own cut, and the surface keeps the cut its
// other users gave it through every frame.
#include "engine/renderer/SurfaceAnim.h"
#include "source/particles/ParticleSheets.h"
#include "source/world/WorldSheetFiles.h"
#include "tests/support/game/particles/BurstTestRig.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

class SharedSheetGridTest : public testsupport::BurstTest {
protected:
    // The cell sizes of the last frame's draws from `sheet`.
    std::set<std::pair<float, float>> CellSizesDrawnFrom(const SurfaceAnim* sheet) const
    {
        std::set<std::pair<float, float>> sizes;
        for (const testsupport::RecordedFrame& draw : m_rig->m_world.m_drawer.m_frames) {
            if (draw.frame.sheet == sheet)
                sizes.insert({draw.cellSize.x, draw.cellSize.y});
        }
        return sizes;
    }
};

TEST_F(SharedSheetGridTest, ABurstOnATileSheetDrawsItsOwnCellsAndLeavesTheTilesTheirs)
{
    // The world draws "game/tiles_page9.hxtex" in 32-pixel cells (the death trap's spikes at (2, 5) and
    // (3, 5)); type 37 draws the same cells of the sheet cut 16 x 16.
    SurfaceAnim* page = LoadWorldSheet("game/tiles_page9.hxtex");
    ASSERT_NE(page, nullptr);
    page->SetupAnimBySize(32, 32);
    const CL_Rect<float> spikes = page->GetFrameRect(2, 5);

    m_rig->Start(37, {200.0f, 150.0f}, 1.0f);
    bool drawn = false;
    for (int frame = 0; frame < 30; ++frame) {
        m_rig->m_world.RunFrame();
        const auto sizes = CellSizesDrawnFrom(page);
        if (!sizes.empty()) {
            drawn = true;
            EXPECT_EQ(sizes, (std::set<std::pair<float, float>>{{page->GetWidth() / 16.0f, page->GetHeight() / 16.0f}}))
                << "frame " << frame;
        }
        ASSERT_EQ(page->GetFrameWidth(), 32.0f) << "frame " << frame;
        ASSERT_EQ(page->GetFrameHeight(), 32.0f) << "frame " << frame;
        ASSERT_EQ(page->GetFramesX(), page->GetWidth() / 32) << "frame " << frame;
        ASSERT_EQ(page->GetFrameRect(2, 5), spikes) << "frame " << frame;
    }
    EXPECT_TRUE(drawn) << "type 37 drew nothing from the tile sheet";
}

TEST_F(SharedSheetGridTest, TwoBurstsThatCutOneSheetTheirWaysEachDrawTheirOwnCells)
{
    // Types 350 and 361 both draw "game/vilpix.hxtex": 350 cut 16 x 16, 361 in 32-pixel cells.
    SurfaceAnim* pix = LoadWorldSheet("game/vilpix.hxtex");
    ASSERT_NE(pix, nullptr);
    const float ownWidth = pix->GetFrameWidth();
    const std::set<std::pair<float, float>> both{{pix->GetWidth() / 16.0f, pix->GetHeight() / 16.0f}, {32.0f, 32.0f}};
    ASSERT_EQ(both.size(), 2u) << "the two cuts must differ on the generated sheet";

    // 361 bursts at once and its particles live 1.2 seconds; 350 bursts after a second.
    m_rig->Start(350, {200.0f, 150.0f}, 1.0f);
    m_rig->Start(361, {220.0f, 150.0f}, 1.0f);
    bool bothDrawn = false;
    for (int frame = 0; frame < 80; ++frame) {
        m_rig->m_world.RunFrame();
        const auto sizes = CellSizesDrawnFrom(pix);
        for (const auto& size : sizes)
            EXPECT_EQ(both.count(size), 1u) << "frame " << frame << ": a cell of " << size.first << " x " << size.second;
        bothDrawn = bothDrawn || sizes == both;
        ASSERT_EQ(pix->GetFrameWidth(), ownWidth) << "frame " << frame << ": the sheet's own cut changed";
    }
    EXPECT_TRUE(bothDrawn) << "no frame drew the particles of both types on their own cuts";
}

}  // namespace
