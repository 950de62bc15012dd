// The server's tile highlight: the list of further tiles is read only as far as the record's data
// holds it, the marked tile shows the overlay's first cell and the listed tiles its second for 30
// seconds, at the camera's zoom.
#include "tests/source/world/WorldRenderTest.h"

#include "engine/core/EngineColor.h"
#include "engine/util/LittleEndian.h"
#include "world/TileHighlight.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Checks how a tile highlight reads its list from raw bytes and which overlay cells it then draws.
// HighlightList writes a little-endian count and the tile numbers after it; the two need not
// agree, which is how the broken records are made. The list test passes those bytes to ReadTiles,
// while the drawing test fills the highlight directly, draws a frame and recognises the cells by
// their colours, once during its life and once after it.
std::vector<uint8_t> HighlightList(uint32_t count, const std::vector<int32_t>& tiles)
{
    std::vector<uint8_t> bytes;
    AppendU32LE(bytes, count);
    for (const int32_t tile : tiles)
        AppendU32LE(bytes, static_cast<uint32_t>(tile));
    return bytes;
}

TEST(TileHighlightListTest, TheListIsReadOnlyAsFarAsTheDataHoldsIt)
{
    struct ListCase {
        const char* name;
        std::vector<uint8_t> data;
        bool read;
        std::vector<int32_t> tiles;
    };
    const ListCase cases[] = {
        {"two tiles", HighlightList(2, {11, 12}), true, {11, 12}},
        {"none", HighlightList(0, {}), true, {}},
        {"a count beyond the data", HighlightList(3, {11, 12}), false, {7}},
        {"a huge count", HighlightList(0xFFFFFFFF, {11}), false, {7}},
        {"no count", {1, 0}, false, {7}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        TileHighlight highlight;
        // The 7 shows what a read does to the old list: a failed one leaves it, while a good one
        // replaces it, even with nothing.
        highlight.m_tiles = {7};
        size_t offset = 0;
        EXPECT_EQ(highlight.ReadTiles(c.data.data(), c.data.size(), &offset), c.read);
        EXPECT_EQ(highlight.m_tiles, c.tiles);
        // A good read moves the offset past the count and the tiles, 4 + 2 * 4 = 12 bytes for two
        // tiles; a failed one leaves it at 0.
        EXPECT_EQ(offset, c.read ? c.data.size() : 0u);
    }
}

class TileHighlightTest : public WorldRenderTest {
protected:
    TileHighlightTest()
    {
        WriteProgramFile("game/tile_blocks_overlay.hxtex",
                         testsupport::MakePictureTextureFile(64, 32, 64, 32, true, [](int32_t x, int32_t y) {
                             // Each cell gets a colour of its own, so a pixel of the frame tells
                             // which cell was drawn there.
                             return CellColor(x / 32, y / 32);
                         }));
        LoadItems();
        MakeWorld(testsupport::WorldBlobBuilder(4, 4));
    }
};

TEST_F(TileHighlightTest, TheMarkedTileShowsTheFirstCellAndTheListTheSecondFor30Seconds)
{
    TileHighlight& highlight = m_renderer->GetTileHighlight();
    // The second argument is the tick at which the highlight ends, not its length.
    highlight.Set(0, m_gameTick + TileHighlight::kLifeMs);  // tile (0, 0)
    // A tile number is y * 4 + x in this world four tiles wide, so 4 is (0, 1). 4000 lies beyond
    // the 16 tiles and must be passed over.
    highlight.m_tiles = {1, 4, 4000};                       // (1, 0), (0, 1) and no tile
    m_zoom = {2.0f, 2.0f};
    DrawFrame();
    struct Probe {
        int32_t x;
        int32_t y;
        int32_t cell;
    };
    // At zoom 2 each cell covers 64 x 64 pixels.
    for (const Probe& p : {Probe{2, 2, 0}, Probe{62, 62, 0}, Probe{66, 2, 1}, Probe{2, 66, 1}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        const auto cell = CellAt(At(p.x, p.y));
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ(cell->x, p.cell);
    }
    // This lands exactly on the end tick, at which the highlight is already gone.
    AdvanceMs(TileHighlight::kLifeMs);
    DrawFrame([this] {
        // Black ground belongs to no cell, so the probe finds one only if the overlay is still
        // drawn.
        FillBackground(MakeColor(0, 0, 0, 255));
        m_renderer->Draw({0.0f, 0.0f});
    });
    EXPECT_FALSE(CellAt(At(2, 2)).has_value());
}

}  // namespace
