// A full frame of 32 x 32 textured quads (640 x 360, 1280 x 720 and 1920 x 1080, opaque and
// alpha-blended) through the render batcher into the kit, on the software backend (one thread,
// and tiles on one thread per processor) and on OpenGL (a headless context: Mesa's llvmpipe where
// there is no GPU), beside a plain copy of a framebuffer of the same size in the same run.
// "vs_copy" is the frame's time over the copy's: how close drawing the frame comes to moving its
// bytes once.
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/Surface.h"
#include "engine/util/LittleEndian.h"
#include "engine/util/ScreenUtils.h"
#include "platform/render/BuiltinProgram.h"
#include "platform/system/HeadlessSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int32_t kQuad = 32;

struct FrameSize {
    uint32_t width;
    uint32_t height;

    size_t Bytes() const { return size_t(width) * height * 4; }
};

constexpr FrameSize kSizes[] = {{1280, 720}, {1920, 1080}, {640, 360}};

struct Backend {
    platform::render::BackendKind kind;
    uint32_t threads;
    const char* name;
};

constexpr Backend kBackends[] = {
    {platform::render::BackendKind::Software, 1, "software, 1 thread"},
    {platform::render::BackendKind::Software, 0, "software, tiles on every processor"},
    {platform::render::BackendKind::OpenGL, 0, "OpenGL"},
};

// Seconds one copy of a frame of `bytes` takes: the best of a few rounds of copies, as the
// machine may be busy with other work.
double CopySeconds(size_t bytes)
{
    std::vector<uint8_t> source(bytes, 0x5A);
    std::vector<uint8_t> target(bytes);
    constexpr int kRounds = 5;
    constexpr int kCopies = 20;
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCopies; ++i) {
            std::memcpy(target.data(), source.data(), bytes);
            benchmark::ClobberMemory();
        }
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kCopies);
    }
    benchmark::DoNotOptimize(target.data());
    return best;
}

void PutInt32(std::vector<uint8_t>& out, int32_t value) { AppendU32LE(out, static_cast<uint32_t>(value)); }

// A one-level 32 x 32 texture file with a pattern, RGBA with some transparency or RGB.
std::vector<uint8_t> TextureFileImage(bool alpha)
{
    const int32_t bpp = alpha ? 4 : 3;
    std::vector<uint8_t> out = {'H', 'X', 'T', 'X', 'T', 'R', 0, 0};
    PutInt32(out, kQuad);
    PutInt32(out, kQuad);
    PutInt32(out, 0x1401);
    PutInt32(out, kQuad);
    PutInt32(out, kQuad);
    out.push_back(alpha ? 1 : 0);
    out.insert(out.end(), 3, 0);
    PutInt32(out, 1);
    out.insert(out.end(), 64, 0);
    PutInt32(out, kQuad);
    PutInt32(out, kQuad);
    PutInt32(out, kQuad * kQuad * bpp);
    out.insert(out.end(), 12, 0);
    for (int32_t y = 0; y < kQuad; ++y) {
        for (int32_t x = 0; x < kQuad; ++x) {
            out.push_back(static_cast<uint8_t>(8 * x));
            out.push_back(static_cast<uint8_t>(8 * y));
            out.push_back(static_cast<uint8_t>(x ^ y));
            if (alpha)
                out.push_back(static_cast<uint8_t>(128 + 4 * x));
        }
    }
    return out;
}

// The kit running on a picture of the frame's size, on the given backend, with its shader files
// in a scratch program folder.
class Renderer {
public:
    Renderer(const FrameSize& size, const Backend& backend)
        : m_folder(MakeFolder()), m_system((m_folder / "save").string(), m_folder.string())
    {
        const std::filesystem::path shaders = m_folder / "shaders/windows/dx9";
        std::filesystem::create_directories(shaders);
        if (!platform::render::WriteBuiltinShaderFiles(shaders.string()))
            std::abort();
        platform::render::BackendChoice choice;
        choice.kind = backend.kind;
        choice.softwareThreads = backend.threads;
        GetRenderKit().SelectBackend(choice);
        SetupScreenInfo(int(size.width), int(size.height), 0);
        InitBgfxRenderer(size.width, size.height, platform::render::RendererType::Direct3D9);
        SetupOrthoProjection();
        Matrix4 identity;
        identity.SetIdentity();
        SetColorMatrixHSL(identity);
        GetRenderKit().SetViewClear(platform::render::kClearColor | platform::render::kClearStencil, 0, 1.0f, 0);
    }

    ~Renderer()
    {
        ShutdownBgfxRenderer();
        GetRenderKit().SelectBackend({});
        std::filesystem::remove_all(m_folder);
    }

private:
    static std::filesystem::path MakeFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "batcher-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }

    std::filesystem::path m_folder;
    platform::HeadlessSystem m_system;
};

// Arguments: backend (index into kBackends), frame size (index into kSizes), alpha-blended.
void BM_BatcherFrame(benchmark::State& state)
{
    const Backend& backend = kBackends[state.range(0)];
    const FrameSize& size = kSizes[state.range(1)];
    const bool alpha = state.range(2) != 0;
    Renderer renderer(size, backend);
    if (GetRenderKit().GetBackendKind() != backend.kind) {
        state.SkipWithError("the backend did not start");
        return;
    }
    Surface tile;
    const std::vector<uint8_t> file = TextureFileImage(alpha);
    if (!tile.LoadFileFromMemory(file.data(), file.size())) {
        state.SkipWithError("the tile texture did not load");
        return;
    }
    const CL_Rect<float> source(0, 0, kQuad, kQuad);
    RenderBatcher batcher;
    const double copySeconds = CopySeconds(size.Bytes());
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (uint32_t y = 0; y < size.height; y += kQuad) {
            for (uint32_t x = 0; x < size.width; x += kQuad) {
                CL_Rect<float> dst(float(x), float(y), float(x + kQuad), float(y + kQuad));
                batcher.BlitEx(&tile, dst, source, kColorWhite);
            }
        }
        batcher.Flush();
        GetRenderKit().Frame();
    }
    // The last frames may still be on their way (GL draws behind the caller): they count.
    benchmark::DoNotOptimize(GetRenderKit().GetFramebuffer().GetRgba().data());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size.Bytes()));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["vs_copy"] = seconds / static_cast<double>(state.iterations()) / copySeconds;
    state.SetLabel(std::string(backend.name) + ", " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                   (alpha ? ", alpha-blended" : ", opaque"));
}

// The plain copy of a frame of the given size (index into kSizes).
void BM_FramebufferMemcpy(benchmark::State& state, size_t sizeIndex)
{
    const size_t bytes = kSizes[sizeIndex].Bytes();
    std::vector<uint8_t> source(bytes, 0x5A);
    std::vector<uint8_t> target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(target.data());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The copy against itself. The CSV report needs every counter in every case of the program,
    // whichever case the shuffled runs start with.
    state.counters["vs_copy"] = 1.0;
}

}  // namespace

// Per frame size: every backend, opaque and alpha-blended, beside a plain copy of the frame.
BENCHMARK(BM_BatcherFrame)
    ->Name("Frame640x360/ours")
    ->ArgsProduct({{0, 1, 2}, {2}, {0, 1}})
    ->ArgNames({"backend", "size", "alpha"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FramebufferMemcpy, Frame640x360, 2)
    ->Name("Frame640x360/peer=memcpy")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatcherFrame)
    ->Name("Frame1280x720/ours")
    ->ArgsProduct({{0, 1, 2}, {0}, {0, 1}})
    ->ArgNames({"backend", "size", "alpha"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FramebufferMemcpy, Frame1280x720, 0)
    ->Name("Frame1280x720/peer=memcpy")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatcherFrame)
    ->Name("Frame1920x1080/ours")
    ->ArgsProduct({{0, 1, 2}, {1}, {0, 1}})
    ->ArgNames({"backend", "size", "alpha"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FramebufferMemcpy, Frame1920x1080, 1)
    ->Name("Frame1920x1080/peer=memcpy")
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
