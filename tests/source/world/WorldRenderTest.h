// The fixture of the world renderer's tests: a live application over the software renderer, the
// world model's links to a recording session and a local player, an item database whose tile items
// draw from a test sheet of known cells, and a world with its renderer. The test sheet has 8 x 8
// cells of 32 pixels, each one solid colour that names it, so a pixel tells which cell was drawn.
#pragma once

#include "tests/source/world/WorldFakes.h"
#include "tests/support/engine/AppRenderTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include "world/TileSheetManager.h"
#include "world/World.h"
#include "world/WorldRenderer.h"

#include <functional>
#include <memory>
#include <optional>

class WorldRenderTest : public testsupport::AppRenderTest {
protected:
    static constexpr int32_t kSheetColumns = 8;
    static constexpr const char* kTestSheet = "tiles_test.hxtex";

    explicit WorldRenderTest(uint32_t side = 128);
    ~WorldRenderTest() override;

    // An item drawn from the test sheet at its cell (x, y).
    ItemInfo& PlaceTileItem(int32_t id, int32_t type, int32_t spreadType, uint8_t x, uint8_t y);
    void LoadItems();
    // The loaded record of `id`, for fields the database file does not carry; the next LoadItems
    // loads the database afresh.
    ItemInfo& LoadedRecord(int32_t id);
    // Loads the world (failing the test when it does not load) and makes its renderer, which draws
    // its sheets from the fixture's manager.
    void MakeWorld(const testsupport::WorldBlobBuilder& blob);
    Tile* TileAt(int32_t x, int32_t y) { return m_world->GetTileMap()->GetTile(x, y); }
    // One frame: the renderer's update at the fixture's zoom over the whole picture, then its draw,
    // or `draw` in its place when one is given.
    void DrawFrame(const std::function<void()>& draw = {});

    // The test sheet's colour of cell (x, y), and the cell a pixel shows (none for other colours).
    // Cell (7, 7) is white, for tests of the colours tiles are drawn in.
    static testsupport::PictureColor CellColor(int32_t x, int32_t y);
    static std::optional<CL_Vec2<int32_t>> CellAt(const platform::render::Pixel& pixel);

    testsupport::ItemsDatBuilder m_items;
    RecordingWorldSession m_session;
    FakeLocalPlayer m_player;
    TileSheetManager m_sheets;
    std::unique_ptr<World> m_world;
    std::unique_ptr<WorldRenderer> m_renderer;
    CL_Vec2<float> m_zoom{1.0f, 1.0f};
};
