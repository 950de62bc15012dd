// One game frame of one avatar per item render class, each wearing an item that class serves (the
// first of the served items' table for each class), reported as time per avatar: each record's
// update with its worn objects' effects, its drawing as the world draws a networked avatar (into
// the draw log, with the generated game folder's sheets loaded), then the particles' step. The peer
// wears, in the same slots, items the registry serves with its generic object. Every item's record
// draws from a sheet of the game folder, as the served items' lab sets them up; the avatars alternate
// between standing and walking, and every fourth one punches.
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "tests/source/itemrender/ServedItemsLab.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <set>
#include <typeindex>
#include <vector>

namespace {

// Items no class serves (their records ask for the generic object's animated frames).
constexpr uint16_t kGenericFirst = 12000;

// The first served item of each class, in the table's order.
std::vector<uint16_t> OneItemPerClass()
{
    std::vector<uint16_t> items;
    std::set<std::type_index> seen;
    for (const itemrendertests::ServedItem& item : itemrendertests::kServedItems) {
        if (seen.insert(item.type).second)
            items.push_back(item.id);
    }
    return items;
}

class ItemRenderBenchLab final : public itemrendertests::ServedItemsLab {
public:
    explicit ItemRenderBenchLab(bool generic) : m_classItems(OneItemPerClass())
    {
        for (size_t index = 0; index < m_classItems.size(); ++index) {
            ItemInfo& twin = AddItem(GenericTwin(index), m_items.Item(m_classItems[index]).bodyPart, 1, 1,
                                     "particles8.hxtex");
            twin.frameList = "1,1|2,1|3,1|4,1";
            twin.renderFlags = 0x1;
        }
        Wear({});
        for (size_t i = 0; i < m_classItems.size(); ++i) {
            const uint16_t classItem = m_classItems[i];
            const uint16_t id = generic ? GenericTwin(i) : classItem;
            std::array<uint16_t, 9> clothes{};
            clothes[static_cast<size_t>(m_items.Item(classItem).bodyPart)] = id;
            const CL_Vec2<float> pos{32.0f + static_cast<float>(i % 14) * 32.0f,
                                     160.0f + static_cast<float>(i / 14 % 4) * 48.0f};
            m_avatars.push_back(testsupport::MakeDrawnNetAvatar(10 + static_cast<int32_t>(i), pos, clothes, false));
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
        for (size_t i = 0; i < m_avatars.size(); ++i) {
            AvatarRenderData& d = m_avatars[i]->m_renderData;
            if (i % 4 == 3)
                d.HandlePunch(TileRightOf(d));
            d.Update();
        }
        for (const std::unique_ptr<NetAvatar>& avatar : m_avatars)
            m_renderer->RenderNetAvatar(avatar.get(), nullptr);
        m_particles.Update();
        benchmark::DoNotOptimize(m_log.m_frames.data());
    }

    size_t Avatars() const { return m_avatars.size(); }
    size_t DrawnSprites() const { return m_log.m_frames.size(); }

private:
    void TestBody() override {}
    static uint16_t GenericTwin(size_t index) { return static_cast<uint16_t>(kGenericFirst + 2 * index); }

    std::vector<uint16_t> m_classItems;
    std::vector<std::unique_ptr<NetAvatar>> m_avatars;
};

void RunItemFrames(benchmark::State& state, bool generic)
{
    ItemRenderBenchLab lab(generic);
    for (int frame = 0; frame < 10; ++frame)
        lab.RunFrame();
    for (auto _ : state)
        lab.RunFrame();
    state.counters["per_avatar"] = benchmark::Counter(static_cast<double>(state.iterations() * lab.Avatars()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["avatars"] = static_cast<double>(lab.Avatars());
    state.counters["sprites"] = static_cast<double>(lab.DrawnSprites());
}

void BM_ItemRenderFrame(benchmark::State& state) { RunItemFrames(state, false); }
void BM_ItemRenderFrameGeneric(benchmark::State& state) { RunItemFrames(state, true); }

BENCHMARK(BM_ItemRenderFrame)->Name("ItemRenderFrame/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemRenderFrameGeneric)->Name("ItemRenderFrame/peer=generic")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
