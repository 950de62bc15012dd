// One frame of the world renderer over a 1280 x 720 view full of tiles (40 x 23 tiles of mixed
// kinds: connected blocks and backgrounds, tilted, breathing, two-colour, painted, flipped and
// counting-down tiles, water) at zoom 1, its update and its draw. "ours/1" draws through the
// software renderer into a 1280 x 720 picture (aim: 8 ms at most); "ours/0" sends the same draws
// to a 16 x 16 picture, so nearly nothing is rasterised; "ours/2" does the same but leaves the kit's
// frame (its workers waking for the picture) out of the time, so what is timed is the renderer's own
// work and the kit's taking in of its draws (aim: 1 ms at most). The peer copies one 1280 x 720
// picture, the least a frame costs. The "draws" counter is the number of draws one frame submits.
#include "bench/game/MemcpyBaseline.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Matrix4.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/util/ScreenUtils.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "platform/render/BuiltinProgram.h"
#include "platform/render/RenderKit.h"
#include "platform/system/HeadlessSystem.h"
#include "tests/support/engine/TextureFileImage.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/WorldBlobBuilder.h"
#include "world/TileExtra.h"
#include "world/TileSheetManager.h"
#include "world/World.h"
#include "world/WorldRenderer.h"
#include "world/WorldTileMap.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr float kViewWidth = 1280.0f;
constexpr float kViewHeight = 720.0f;
constexpr int32_t kBenchWorldWidth = 60;
constexpr int32_t kBenchWorldHeight = 40;
constexpr const char* kBenchSheet = "tiles_bench.hxtex";

// The kinds of tile the view is filled with, in turn.
enum BenchTile : uint16_t {
    kConnectedBlock = 2,
    kBackgroundBlock = 4,
    kTiltedBlock = 6,
    kBreathingBlock = 8,
    kTwoColourBlock = 10,
    kPlainBlock = 12,
    kCountdownBlock = 6402,
};

void WriteBenchFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void LoadBenchItems()
{
    testsupport::ItemsDatBuilder items;
    auto tile = [&](int32_t id, int32_t type, int32_t spread, uint8_t x, uint8_t y) -> ItemInfo& {
        ItemInfo& item = items.Place(id, type);
        item.textureFile = kBenchSheet;
        item.spreadType = spread;
        item.textureX = x;
        item.textureY = y;
        item.collisionType = 0;
        return item;
    };
    tile(0, 0, 0, 0, 0);
    tile(kConnectedBlock, 17, 2, 0, 0);
    tile(kBackgroundBlock, 18, 2, 0, 4);
    tile(kTiltedBlock, 17, 1, 7, 7).visualEffect = 40;
    tile(kBreathingBlock, 17, 1, 6, 7).visualEffect = 43;
    tile(kTwoColourBlock, 17, 1, 4, 7).visualEffect = 20;
    tile(kTwoColourBlock + 1, 19, 1, 0, 0).baseColor = 0x80C040FF;
    tile(kPlainBlock, 17, 1, 5, 7).flags = 0x1;
    ItemInfo& countdown = tile(kCountdownBlock, 17, 1, 0, 0);
    countdown.textureFile = kBenchSheet;
    if (!items.LoadInto(*GetItemInfoManager()))
        std::abort();
}

std::vector<uint8_t> BuildBenchWorld()
{
    testsupport::WorldBlobBuilder blob(kBenchWorldWidth, kBenchWorldHeight);
    constexpr uint16_t kForegrounds[] = {kConnectedBlock, kConnectedBlock, kTiltedBlock, kBreathingBlock,
                                         kTwoColourBlock, kPlainBlock,     kCountdownBlock, 0};
    for (int32_t y = 0; y < kBenchWorldHeight; ++y) {
        for (int32_t x = 0; x < kBenchWorldWidth; ++x) {
            testsupport::WorldBlobBuilder::TileRecord& tile = blob.Tile(x, y);
            tile.background = kBackgroundBlock;
            tile.foreground = kForegrounds[(x / 3 + y) % std::size(kForegrounds)];
            // Some flipped, some painted, some under water.
            if ((x + y) % 5 == 0)
                tile.flags |= 0x20;
            if ((x * 7 + y) % 11 == 0)
                tile.flags |= 0x2000;
            if ((x + 3 * y) % 13 == 0)
                tile.flags |= 0x400;
        }
    }
    return blob.Build();
}

// The software renderer over a picture of `side` pixels (or the view's size), an application base
// reading the bench's pictures from a scratch folder, and a world with its renderer.
class WorldRenderBenchScene {
public:
    explicit WorldRenderBenchScene(bool drawn)
        : m_folder(MakeFolder()), m_system((m_folder / "save").string(), m_folder.string())
    {
        const std::filesystem::path shaders = m_folder / "shaders/windows/dx9";
        std::filesystem::create_directories(shaders);
        if (!platform::render::WriteBuiltinShaderFiles(shaders.string()))
            std::abort();
        // The screen the renderer lays the world out on is the view's either way; only the picture
        // the draws land in shrinks.
        SetupScreenInfo(static_cast<int32_t>(kViewWidth), static_cast<int32_t>(kViewHeight), 0);
        InitBgfxRenderer(drawn ? static_cast<uint32_t>(kViewWidth) : 16u, drawn ? static_cast<uint32_t>(kViewHeight) : 16u,
                         platform::render::RendererType::Direct3D9);
        SetupOrthoProjection();
        Matrix4 identity;
        identity.SetIdentity();
        SetColorMatrixHSL(identity);
        WriteBenchFile(m_folder / "game" / kBenchSheet,
                       testsupport::MakePictureTextureFile(256, 256, 256, 256, true, [](int32_t x, int32_t y) {
                           return testsupport::PictureColor{uint8_t(x / 32 * 30), uint8_t(y / 32 * 30), 160,
                                                            uint8_t((x + y) % 7 ? 255 : 200)};
                       }));
        WriteBenchFile(m_folder / "game/water.hxtex",
                       testsupport::MakePictureTextureFile(256, 256, 256, 192, true, [](int32_t, int32_t) {
                           return testsupport::PictureColor{40, 90, 220, 180};
                       }));
        m_app = new BaseApp;
        m_app->Init();
        LoadBenchItems();
        const std::vector<uint8_t> blob = BuildBenchWorld();
        if (!m_world.LoadFromMem(blob.data(), blob.size(), kFormClient))
            std::abort();
        // The count-down tiles run their timers.
        WorldTileMap* map = m_world.GetTileMap();
        for (int32_t i = 0; i < map->GetTileCount(); ++i) {
            Tile* tile = map->GetTileByIndex(i);
            if (tile->m_foreground == kCountdownBlock)
                tile->SetTimeFromNow(static_cast<uint32_t>(1000 + i % 1000));
        }
        m_renderer = std::make_unique<WorldRenderer>();
        m_renderer->SetWorld(&m_world);
        m_renderer->SetTileSheetManager(&m_sheets);
        m_renderer->GetCamera()->m_pos = {200.0f, 150.0f};
    }

    ~WorldRenderBenchScene()
    {
        m_renderer.reset();
        m_app->Kill();
        ShutdownBgfxRenderer();
        std::filesystem::remove_all(m_folder);
    }

    void Frame()
    {
        Draw();
        GetRenderKit().Frame();
    }
    void Draw()
    {
        m_renderer->Update({kViewWidth, kViewHeight}, {1.0f, 1.0f});
        m_renderer->Draw({0.0f, 0.0f});
        g_globalBatcher.Flush();
    }

private:
    static std::filesystem::path MakeFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "world-render-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }

    std::filesystem::path m_folder;
    platform::HeadlessSystem m_system;
    BaseApp* m_app = nullptr;
    World m_world;
    TileSheetManager m_sheets;
    std::unique_ptr<WorldRenderer> m_renderer;
};

// Argument: 1 rasterises the draws into a picture of the view's size, 0 into a tiny one, 2 into a
// tiny one with the kit's frame left out of the time.
void BM_WorldRenderFrame(benchmark::State& state)
{
    WorldRenderBenchScene scene(state.range(0) == 1);
    // The first frame is logged, to show how many draws one frame submits.
    platform::render::RenderKit& kit = GetRenderKit();
    kit.SetDrawLogEnabled(true);
    scene.Frame();
    const auto submitted = static_cast<double>(kit.GetDrawLog().size());
    kit.SetDrawLogEnabled(false);
    kit.ClearDrawLog();
    for (auto _ : state) {
        if (state.range(0) != 2) {
            scene.Frame();
            continue;
        }
        scene.Draw();
        state.PauseTiming();
        GetRenderKit().Frame();
        state.ResumeTiming();
    }
    state.counters["draws"] = submitted;
}
// Wall-clock time: the software renderer rasterises on worker threads as well.
BENCHMARK(BM_WorldRenderFrame)
    ->Name("WorldRenderFrame/ours")
    ->Arg(1)
    ->Arg(0)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_WorldRenderFrameCopy(benchmark::State& state)
{
    MemcpyBaseline(state, std::vector<uint8_t>(static_cast<size_t>(kViewWidth * kViewHeight * 4.0f), 0x5A));
}
BENCHMARK(BM_WorldRenderFrameCopy)->Name("WorldRenderFrame/peer=frame-copy")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
