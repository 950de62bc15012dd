// One game frame of 100 avatars, each wearing one item of the item render classes (the classes in
// turn, so that neighbours wear different ones), reported as time per avatar: each record's update
// with its worn objects' effects, its drawing as the world draws a networked avatar (into the draw
// log, with the generated game folder's sheets loaded), then the particles' step. The peer wears
// items of the registry's generic object in the same slots. The avatars alternate between
// standing and walking.
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/AvatarRenderObjectRegistry.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int kAvatarCount = 100;

// One item of each item render class.
constexpr uint16_t kClassItems[] = {
    9470,  10260, 11154, 9954,  7950,  11076, 11352, 11356, 7084, 7080,  7836,  9652,  10170,
    7174,  8810,  9132,  9006,  11046, 11362, 10668, 11084, 10338, 11380, 11382, 10168, 7106,
    10726, 9618,  10670, 10722, 10284, 11314, 10498, 10064, 10688, 10674, 11000, 11306, 11308,
    10210, 9320,  7100,  10534, 8576,  11116, 10492, 6144,
};
// Items no class serves (their records ask for the generic object's animated frames).
constexpr uint16_t kGenericFirst = 12000;

class ItemRenderBenchLab final : public testsupport::ItemRenderLab {
public:
    explicit ItemRenderBenchLab(bool generic)
    {
        for (uint16_t id : kClassItems)
            AddItem(id, kSlotHat, 1, 1, "particles8.hxtex").frameList = "1,1|2,1";
        m_items.Item(11308).renderFlags = 0x100000;
        m_items.Item(11308).prototypeItemId = 11306;
        Wear({});
        // Each record serves the slot of its object.
        for (uint16_t id : kClassItems) {
            const AvatarRenderObject* object = GetAvatarRenderObjectRegistry()->Get(id);
            if (object && object->m_clothingSlot >= 0 && static_cast<size_t>(object->m_clothingSlot) < kClothingSlots)
                m_items.Item(id).bodyPart = object->m_clothingSlot;
        }
        size_t index = 0;
        for (uint16_t id : kClassItems) {
            ItemInfo& twin = AddItem(kGenericFirst + 2 * static_cast<int32_t>(index++), m_items.Item(id).bodyPart, 1,
                                     1, "particles8.hxtex");
            twin.frameList = "1,1|2,1";
            twin.renderFlags = 0x1;
        }
        Wear({});
        for (int i = 0; i < kAvatarCount; ++i) {
            const size_t which = static_cast<size_t>(i) % std::size(kClassItems);
            const uint16_t classItem = kClassItems[which];
            const uint16_t id = generic ? static_cast<uint16_t>(kGenericFirst + 2 * which) : classItem;
            std::array<uint16_t, 9> clothes{};
            clothes[static_cast<size_t>(m_items.Item(classItem).bodyPart)] = id;
            const CL_Vec2<float> pos{32.0f + static_cast<float>(i % 14) * 32.0f, 160.0f};
            m_avatars.push_back(testsupport::MakeDrawnNetAvatar(10 + i, pos, clothes, false));
            NetAvatar& avatar = *m_avatars.back();
            std::copy(clothes.begin(), clothes.end(), avatar.m_wornClothes.begin());
            AvatarRenderData& d = avatar.m_renderData;
            d.SetClothes(avatar);
            d.m_pos = pos;
            d.m_rect = {pos.x - 10.0f, pos.y - 30.0f, pos.x + 10.0f, pos.y};
            d.m_onGround = 1;
            d.m_velocity = {i % 2 == 0 ? 0.0f : 40.0f, 0.0f};
            d.m_facingLeft = static_cast<uint8_t>(i % 3 == 0);
        }
        m_host.localAvatar = m_avatars.front().get();
        LogDraws();
    }

    void RunFrame()
    {
        m_log.m_frames.clear();
        m_host.Advance(16);
        m_clock.Step();
        for (const std::unique_ptr<NetAvatar>& avatar : m_avatars)
            avatar->m_renderData.Update();
        for (const std::unique_ptr<NetAvatar>& avatar : m_avatars)
            m_renderer->RenderNetAvatar(avatar.get(), nullptr);
        m_particles.Update();
        benchmark::DoNotOptimize(m_log.m_frames.data());
    }

    size_t DrawnSprites() const { return m_log.m_frames.size(); }

private:
    void TestBody() override {}

    std::vector<std::unique_ptr<NetAvatar>> m_avatars;
};

void RunItemFrames(benchmark::State& state, bool generic)
{
    ItemRenderBenchLab lab(generic);
    for (int frame = 0; frame < 10; ++frame)
        lab.RunFrame();
    for (auto _ : state)
        lab.RunFrame();
    state.counters["per_avatar"] = benchmark::Counter(static_cast<double>(state.iterations() * kAvatarCount),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sprites"] = static_cast<double>(lab.DrawnSprites());
}

void BM_ItemRenderFrame(benchmark::State& state) { RunItemFrames(state, false); }
void BM_ItemRenderFrameGeneric(benchmark::State& state) { RunItemFrames(state, true); }

BENCHMARK(BM_ItemRenderFrame)->Name("ItemRenderFrame/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemRenderFrameGeneric)->Name("ItemRenderFrame/peer=generic")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
