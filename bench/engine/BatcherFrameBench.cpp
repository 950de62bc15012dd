// A full 1280 x 720 frame of 32 x 32 textured quads through the render batcher into the software
// kit, beside a plain copy of a framebuffer of the same size in the same run: the ratio of the two
// byte rates shows how close filling the frame comes to memory bandwidth.
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/Surface.h"
#include "engine/util/LittleEndian.h"
#include "engine/util/ScreenUtils.h"
#include "platform/render/BuiltinProgram.h"
#include "platform/system/HeadlessSystem.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kWidth = 1280;
constexpr uint32_t kHeight = 720;
constexpr int32_t kQuad = 32;
constexpr size_t kFrameBytes = size_t(kWidth) * kHeight * 4;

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

// The kit running on a 1280 x 720 picture with its shader files in a scratch program folder.
class Renderer {
public:
    Renderer()
        : m_folder(MakeFolder()), m_system((m_folder / "save").string(), m_folder.string())
    {
        const std::filesystem::path shaders = m_folder / "shaders/windows/dx9";
        std::filesystem::create_directories(shaders);
        if (!platform::render::WriteBuiltinShaderFiles(shaders.string()))
            std::abort();
        SetupScreenInfo(kWidth, kHeight, 0);
        InitBgfxRenderer(kWidth, kHeight, platform::render::RendererType::Direct3D9);
        SetupOrthoProjection();
        Matrix4 identity;
        identity.SetIdentity();
        SetColorMatrixHSL(identity);
        GetRenderKit().SetViewClear(platform::render::kClearColor | platform::render::kClearStencil, 0, 1.0f, 0);
    }

    ~Renderer()
    {
        ShutdownBgfxRenderer();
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

void BM_BatcherFrame(benchmark::State& state)
{
    Renderer renderer;
    Surface tile;
    const std::vector<uint8_t> file = TextureFileImage(state.range(0) != 0);
    if (!tile.LoadFileFromMemory(file.data(), file.size())) {
        state.SkipWithError("the tile texture did not load");
        return;
    }
    const CL_Rect<float> source(0, 0, kQuad, kQuad);
    RenderBatcher batcher;
    for (auto _ : state) {
        for (uint32_t y = 0; y < kHeight; y += kQuad) {
            for (uint32_t x = 0; x < kWidth; x += kQuad) {
                CL_Rect<float> dst(float(x), float(y), float(x + kQuad), float(y + kQuad));
                batcher.BlitEx(&tile, dst, source, kColorWhite);
            }
        }
        batcher.Flush();
        GetRenderKit().Frame();
    }
    benchmark::DoNotOptimize(GetRenderKit().GetFramebuffer().GetRgba().data());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(state.range(0) ? "alpha-blended" : "opaque");
}

void BM_FramebufferMemcpy(benchmark::State& state)
{
    std::vector<uint8_t> source(kFrameBytes, 0x5A);
    std::vector<uint8_t> target(kFrameBytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), kFrameBytes);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(target.data());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_BatcherFrame)->Name("Frame1280x720/ours")->ArgName("alpha")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramebufferMemcpy)->Name("Frame1280x720/peer=memcpy")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
