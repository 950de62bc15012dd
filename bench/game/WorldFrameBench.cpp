// One whole game frame of the client at 1280 x 720 in the demo world, as a player sees it: the
// world's background and tiles, the player and two others standing about, particles, talk bubbles
// and names, the console and the HUD with its inventory, drawn by the software renderer on all its
// threads. Each frame is the application's update and draw and the kit's frame; every second of
// game time a burst of particles and a talk bubble start again, so the scene stays as busy however
// long the case runs. The peer copies one 1280 x 720 picture, the least a frame costs. The
// "main_thread_cpu_ms" counter is the processor time the frame takes on its own thread (the rest
// runs on the renderer's workers); "particles" the particles alive in an average frame.
#include "bench/game/MemcpyBaseline.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/renderer/RenderGlue.h"
#include "platform/render/RenderKit.h"
#include "platform/system/HeadlessSystem.h"
#include "platform/system/RuntimeRandom.h"
#include "source/App.h"
#include "source/hud/ConsoleLog.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/WorldRenderer.h"
#include "tests/support/TempDir.h"
#include "tests/support/engine/TestRenderer.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/DemoWorld.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/ZezuRecordBytes.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kFrameWidth = 1280;
constexpr uint32_t kFrameHeight = 720;
constexpr uint32_t kFrameMs = 16;
// Frames between two bursts of particles and talk bubbles: about a second of game time.
constexpr int kFramesPerBurst = 60;
constexpr int32_t kLocalNetID = 1;
constexpr int32_t kOtherNetIDs[] = {2, 3};
// Particle effects of the burst: together some eighty particles alive at a time.
constexpr uint32_t kBurstEffects[] = {204, 302, 343};

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The application over the software renderer with the generated game folder and the demo items,
// in the demo world with three players, the console and the HUD.
class DemoWorldFrame {
public:
    DemoWorldFrame() : m_renderer(m_program.Path(), kFrameWidth, kFrameHeight)
    {
        if (!testsupport::CopyGeneratedGameData(m_program.Path()))
            std::abort();
        m_app = GetApp();
        m_app->BaseApp::Init();
        SetDataFolderPath(GetSavePath());
        m_app->LoadSavedSettings();
        m_app->InitSavedVariables();
        const char* fonts[] = {"interface/font_century_gothic.hxfont", "interface/font_century_gothic_big.hxfont",
                               "interface/font_century_gothic.hxfont", "interface/font_century_gothic_big.hxfont"};
        for (int i = 0; i < BaseApp::kFontCount; ++i) {
            if (!m_app->GetFont(i)->Load(fonts[i]))
                std::abort();
        }
        if (!testsupport::BuildDemoItems().LoadInto(*GetItemInfoManager()))
            std::abort();
        platform::SeedRuntimeRandom(1);
        m_app->Update();
        GetEntityRoot()->GetEntityByName("GUI")->RemoveEntitiesByNameNow("MainMenu");
        RecreateConsoleLog();
        ConsoleLogAddText("World `wSTART`` entered.  There are `w3`` people here.");
        Receive(ZEZU_WORLD_DATA, testsupport::BuildDemoWorld("START"));
        Receive(ZEZU_INVENTORY, testsupport::BuildDemoInventory());
        Spawn(kLocalNetID, "Bramblian", testsupport::kDemoSpawnX, true);
        Spawn(kOtherNetIDs[0], "Thistle", testsupport::kDemoSpawnX - 96.0f, false);
        Spawn(kOtherNetIDs[1], "Nettle", testsupport::kDemoSpawnX + 128.0f, false);
        // Every panel slides to its place.
        for (int frame = 0; frame < 100; ++frame)
            Frame();
    }

    ~DemoWorldFrame()
    {
        m_app->Kill();
        GetMessageManager()->RemoveAllMessages();
        // The process's database, empty again for the next program part (no data is refused, and
        // would leave the demo's).
        testsupport::ItemsDatBuilder().LoadInto(*GetItemInfoManager());
    }

    // The application's update and draw, and the kit's frame.
    void Frame()
    {
        if (m_frames++ % kFramesPerBurst == 0)
            Burst();
        m_system.Clock().AdvanceMs(kFrameMs);
        m_app->Update();
        m_app->Draw();
        GetRenderKit().Frame();
    }

    // The particles alive now.
    static int32_t LiveParticles()
    {
        ParticleManager& particles = *GetWorldRenderer()->GetParticleManager();
        int32_t live = 0;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            live += particles.GetParticle(i)->m_type != 0 ? 1 : 0;
            live += particles.GetParticleV2(i)->m_effectType != 0 ? 1 : 0;
        }
        return live;
    }

private:
    // Hands the game logic a record as the connection does; it is read in place, so it lies at an
    // address fit for its fields.
    static void Receive(ZezuPacketType type, const std::vector<uint8_t>& extra)
    {
        const std::vector<uint8_t> bytes = testsupport::ZezuRecordBytes(MakeZezuPacket(type), extra);
        std::vector<uint32_t> storage(bytes.size() / 4 + 1);
        std::memcpy(storage.data(), bytes.data(), bytes.size());
        GetGameLogic()->HandleZezuPacket(reinterpret_cast<ZezuUpdatePacket*>(storage.data()));
    }

    static void Call(const char* function, VariantList arguments)
    {
        GetGameLogic()->GetFunction(function)->Call(&arguments);
    }

    static void Spawn(int32_t netID, const std::string& name, float x, bool local)
    {
        Call("OnSpawn", VariantListFromOne(VariantFromString(
                            testsupport::DemoSpawnText(netID, name, x, testsupport::kDemoSpawnY, local))));
    }

    // Particles around the players and one of them talking, with its console line.
    void Burst()
    {
        const int32_t talker = kOtherNetIDs[(m_frames / kFramesPerBurst) % std::size(kOtherNetIDs)];
        for (size_t i = 0; i < std::size(kBurstEffects); ++i) {
            const CL_Vec2<float> at(testsupport::kDemoSpawnX - 64.0f + 64.0f * static_cast<float>(i),
                                    testsupport::kDemoSpawnY - 16.0f);
            Call("OnParticleEffect", VariantListFromFour(VariantFromUint32(kBurstEffects[i]), VariantFromVector2(at),
                                                         VariantFromFloat(0.0f), VariantFromFloat(1.0f)));
        }
        Call("OnTalkBubble", VariantListFromTwo(VariantFromUint32(static_cast<uint32_t>(talker)),
                                                VariantFromString("Nice world! Anyone up for a race to the rocks?")));
        ConsoleLogAddText("<`wThistle``> Nice world! Anyone up for a race to the rocks?");
    }

    testsupport::TempDir m_save;
    testsupport::TempDir m_program;
    platform::HeadlessSystem m_system{m_save.Path().string(), m_program.Path().string()};
    testsupport::TestRenderer m_renderer;
    App* m_app = nullptr;
    int m_frames = 0;
};

void BM_WorldFrame(benchmark::State& state)
{
    DemoWorldFrame scene;
    double cpuMs = 0.0;
    int64_t particles = 0;
    for (auto _ : state) {
        const double before = ThreadCpuMs();
        scene.Frame();
        cpuMs += ThreadCpuMs() - before;
        particles += DemoWorldFrame::LiveParticles();
    }
    state.counters["main_thread_cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
    state.counters["particles"] = static_cast<double>(particles) / static_cast<double>(state.iterations());
}
// Wall-clock time: the software renderer rasterises on worker threads as well.
BENCHMARK(BM_WorldFrame)->Name("WorldFrame1280x720/ours")->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_WorldFrameCopy(benchmark::State& state)
{
    MemcpyBaseline(state, std::vector<uint8_t>(size_t{kFrameWidth} * kFrameHeight * 4, 0x5A));
}
BENCHMARK(BM_WorldFrameCopy)->Name("WorldFrame1280x720/peer=frame-copy")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
