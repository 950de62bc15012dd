// The most expensive world background, the dark forest (190 back layers, 35 of them light rays
// drawn in three shimmering passes), one game frame per iteration: its update and its draws behind
// and in front of the world on a 1024 x 768 screen. "logic" records the draws without drawing them
// (the background's own work per frame, aimed at 1 ms at most); "drawn" also sends them through the
// software renderer and completes the kit's frame, so that every frame's picture is rasterised (on
// the renderer's threads as well, hence wall-clock time), beside a frame of the default scenery
// drawn the same way.
#include "engine/core/Matrix4.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/util/ScreenUtils.h"
#include "platform/render/BuiltinProgram.h"
#include "platform/render/RenderKit.h"
#include "platform/system/HeadlessSystem.h"
#include "source/backgrounds/BackgroundFactory.h"
#include "source/world/IWorldBackground.h"
#include "tests/support/engine/TextureFileImage.h"
#include "tests/support/game/backgrounds/RecordingBackgroundHost.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int32_t kBenchWidth = 1024;
constexpr int32_t kBenchHeight = 768;

// The pictures the two scenes draw, at the sizes of the game folder's.
struct BenchPicture {
    const char* name;
    int32_t width;
    int32_t height;
};
constexpr BenchPicture kBenchPictures[] = {
    {"game/dun_forst_bg.hxtex", 256, 192},
    {"game/dun_trees_mainbg.hxtex", 512, 384},
    {"game/dun_trees_back1.hxtex", 512, 384},
    {"game/dun_leaves_ftop.hxtex", 512, 128},
    {"game/dun_roots_fbot.hxtex", 512, 128},
    {"game/water_ray.hxtex", 64, 256},
    {"game/dun_spark1_additive.hxtex", 64, 64},
    {"game/dun_spark2_additive.hxtex", 64, 64},
    {"game/sun.hxtex", 161, 161},
    {"game/cloud.hxtex", 197, 100},
    {"game/hills3.hxtex", 513, 160},
    {"game/hills2.hxtex", 513, 160},
    {"game/hills1.hxtex", 513, 160},
};

int32_t BenchPowerOfTwo(int32_t value)
{
    int32_t size = 1;
    while (size < value)
        size *= 2;
    return size;
}

// The software renderer on a 1024 x 768 picture with the scenes' pictures in a scratch folder, and
// the recording host reading from it.
class BackgroundBenchWorld {
public:
    BackgroundBenchWorld() : m_folder(MakeFolder()), m_system((m_folder / "save").string(), m_folder.string())
    {
        const std::filesystem::path shaders = m_folder / "shaders/windows/dx9";
        std::filesystem::create_directories(shaders);
        if (!platform::render::WriteBuiltinShaderFiles(shaders.string()))
            std::abort();
        SetupScreenInfo(kBenchWidth, kBenchHeight, 0);
        InitBgfxRenderer(kBenchWidth, kBenchHeight, platform::render::RendererType::Direct3D9);
        SetupOrthoProjection();
        // The view is cleared at the start of every frame, as the game's is.
        GetRenderKit().SetViewClear(platform::render::kClearColor | platform::render::kClearStencil, 0x00000000, 1.0f, 0);
        Matrix4 identity;
        identity.SetIdentity();
        SetColorMatrixHSL(identity);
        for (const BenchPicture& picture : kBenchPictures) {
            const std::filesystem::path path = m_folder / picture.name;
            std::filesystem::create_directories(path.parent_path());
            const std::vector<uint8_t> bytes = testsupport::MakePictureTextureFile(
                BenchPowerOfTwo(picture.width), BenchPowerOfTwo(picture.height), picture.width, picture.height, true,
                [](int32_t x, int32_t y) {
                    return testsupport::PictureColor{uint8_t(x), uint8_t(y), 128, uint8_t((x + y) % 2 ? 255 : 160)};
                });
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        m_host = std::make_unique<testsupport::RecordingBackgroundHost>(m_folder.string());
        m_host->m_screen = {float(kBenchWidth), float(kBenchHeight)};
    }

    ~BackgroundBenchWorld()
    {
        m_host.reset();
        ShutdownBgfxRenderer();
        std::filesystem::remove_all(m_folder);
    }

    // One game frame: the camera walks right, then update and the two draws; drawn, the kit's
    // frame too.
    void Frame(IWorldBackground& background)
    {
        m_host->Step();
        m_host->m_cameraPos.x += 3.0f;
        m_host->ClearDraws();
        background.SetScreenSize(m_host->m_screen);
        background.Update();
        background.SetZoom(m_host->m_cameraZoom);
        background.Render(m_host->m_cameraPos, 1.0f);
        background.RenderForeground(m_host->m_cameraPos, 1.0f);
        if (!m_host->m_bDraw)
            return;
        g_globalBatcher.Flush();
        GetRenderKit().Frame();
    }

    std::unique_ptr<testsupport::RecordingBackgroundHost> m_host;

private:
    static std::filesystem::path MakeFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "background-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }

    std::filesystem::path m_folder;
    platform::HeadlessSystem m_system;
};

void RunFrames(benchmark::State& state, int32_t id, bool drawn)
{
    BackgroundBenchWorld world;
    world.m_host->m_bDraw = drawn;
    std::unique_ptr<IWorldBackground> background = MakeWorldBackground(id, nullptr);
    background->SetZoom({1.0f, 1.0f});
    background->Reset(true);
    world.Frame(*background);
    for (auto _ : state) {
        world.Frame(*background);
        benchmark::DoNotOptimize(world.m_host->m_draws.data());
    }
    state.counters["draws"] = static_cast<double>(world.m_host->m_draws.size());
}

// Argument: the background id; the second, whether the draws reach the renderer.
void BM_BackgroundFrame(benchmark::State& state)
{
    RunFrames(state, static_cast<int32_t>(state.range(0)), state.range(1) != 0);
}

// The background `id`, drawn.
void BM_DefaultScenery(benchmark::State& state, int32_t id) { RunFrames(state, id, true); }

// The dark forest's logic alone has no peer; drawn, it stands beside the default scenery drawn (no arguments in
// the peer's name, so it pairs with the drawn dark forest whatever that one's are).
BENCHMARK(BM_BackgroundFrame)->Args({52, 0})->Name("BackgroundFrameLogic/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackgroundFrame)
    ->Args({52, 1})
    ->Name("BackgroundFrame/ours")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DefaultScenery, default_scenery, 4)
    ->Name("BackgroundFrame/peer=default-scenery")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
