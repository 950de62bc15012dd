// The world renderer tests' fixture; see WorldRenderTest.h.
#include "tests/source/world/WorldRenderTest.h"

#include "tests/source/world/WorldTest.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Variant.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/core/Message.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

namespace {

// A cell's column sets red and its row green, each as 20 plus 25 per cell: cell (3, 4) is red 95,
// green 120. The highest value, 20 + 7 * 25 = 195, still fits a byte.
constexpr int32_t kWorldRenderCellStep = 25;

}  // namespace

WorldRenderTest::WorldRenderTest(uint32_t side) : AppRenderTest(side, side)
{
    WriteProgramFile(std::string("game/") + kTestSheet,
                     testsupport::MakePictureTextureFile(256, 256, 256, 256, true, [](int32_t x, int32_t y) {
                         return CellColor(x / 32, y / 32);
                     }));
    ItemInfo& blank = m_items.Place(0, 0);
    blank.collisionType = 0;
    blank.spreadType = 0;
    SetWorldSession(&m_session);
    // The world model and the renderer read the fixture's clocks; timers and dry ticks compare
    // with "now", so time starts well after 0.
    SetWorldClockSource({[this](uint32_t timing) { return timing == TIMER_GAME ? m_gameTick : m_systemTick; },
                         [] { return int64_t{1700000000}; }});
    AdvanceMs(100000);
}

WorldRenderTest::~WorldRenderTest()
{
    // The renderer holds a bare pointer to the world, so it is destroyed first.
    m_renderer.reset();
    m_world.reset();
    // These links are global and outlive the fixture, while the session, the player and the clock
    // lambda's `this` belong to it; each is cleared before the members go.
    SetWorldSession(nullptr);
    SetLocalPlayerLink(nullptr);
    SetWorldClockSource({});
}

// Fields changed through the returned reference must be set before LoadItems, which loads the
// database from m_items.
ItemInfo& WorldRenderTest::PlaceTileItem(int32_t id, int32_t type, int32_t spreadType, uint8_t x, uint8_t y)
{
    ItemInfo& item = m_items.Place(id, type);
    item.textureFile = kTestSheet;
    item.spreadType = spreadType;
    item.textureX = x;
    item.textureY = y;
    item.collisionType = 0;
    return item;
}

void WorldRenderTest::LoadItems() { LoadTestItems(m_items); }

ItemInfo& WorldRenderTest::LoadedRecord(int32_t id)
{
    ForgetLoadedTestItems();
    // The lookup is dereferenced unchecked, so `id` must already be loaded. The cast lets a test
    // edit the manager's own record in place.
    return const_cast<ItemInfo&>(*GetItemInfoManager()->GetItem(id));
}

void WorldRenderTest::MakeWorld(const testsupport::WorldBlobBuilder& blob)
{
    m_renderer.reset();
    m_world = std::make_unique<World>();
    const std::vector<uint8_t> bytes = blob.Build();
    // ASSERT_TRUE returns from this function only: after a failed load the caller runs on and
    // m_renderer stays null.
    ASSERT_TRUE(m_world->LoadFromMem(bytes.data(), bytes.size(), kFormClient));
    m_session.world = m_world.get();
    m_renderer = std::make_unique<WorldRenderer>();
    m_renderer->SetWorld(m_world.get());
    m_renderer->SetTileSheetManager(&m_sheets);
}

void WorldRenderTest::DrawFrame(const std::function<void()>& draw)
{
    const CL_Vec2<float> side{static_cast<float>(Kit().GetFramebuffer().GetWidth()),
                              static_cast<float>(Kit().GetFramebuffer().GetHeight())};
    // The lambda refers to this call's locals, so the scoped connection must end with the call;
    // otherwise a later frame would run it on dead references.
    const boost::signals2::scoped_connection drawing = m_app->RenderSignal.connect([&](VariantList*) {
        m_renderer->Update(side, m_zoom);
        if (draw) {
            draw();
            g_globalBatcher.Flush();
        } else {
            m_renderer->Draw({0.0f, 0.0f});
        }
    });
    RunFrame();
}

testsupport::PictureColor WorldRenderTest::CellColor(int32_t x, int32_t y)
{
    // White has blue 255 instead of 180, so CellAt reports no cell for it.
    if (x == 7 && y == 7)
        return {255, 255, 255, 255};
    return {static_cast<uint8_t>(20 + x * kWorldRenderCellStep), static_cast<uint8_t>(20 + y * kWorldRenderCellStep),
            180, 255};
}

std::optional<CL_Vec2<int32_t>> WorldRenderTest::CellAt(const platform::render::Pixel& pixel)
{
    if (pixel.b != 180 || pixel.a != 255 || pixel.r < 20 || pixel.g < 20)
        return std::nullopt;
    const int32_t x = (pixel.r - 20) / kWorldRenderCellStep;
    const int32_t y = (pixel.g - 20) / kWorldRenderCellStep;
    // The division rounds down, so the colour is rebuilt and compared exactly: red 100 gives x =
    // 3, whose red is 95, and blended or tinted pixels like this yield no cell.
    if (pixel.r != 20 + x * kWorldRenderCellStep || pixel.g != 20 + y * kWorldRenderCellStep)
        return std::nullopt;
    return CL_Vec2<int32_t>{x, y};
}
