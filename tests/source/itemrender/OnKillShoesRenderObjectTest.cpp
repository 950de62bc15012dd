// The rift shoes worn by the lab's avatar: the shoes' phases, the foot sparks, and the rift a death
// opens, reached through the server's "OnKilled".
#include "itemrender/OnKillShoesRenderObject.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"
#include "world/WorldRenderer.h"

#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kRiftShoes = 7762;

class OnKillShoesRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    OnKillShoesRenderObjectTest()
    {
        ItemInfo& shoes = AddItem(kRiftShoes, kSlotFeet, 4, 3, "particles8.hxtex");
        shoes.type = 31;
    }

    AvatarRenderData& WearRiftShoes()
    {
        AvatarRenderData& d = Wear({0, 0, 0, kRiftShoes, 0, 0, 0, 0, 0});
        Owner().RegisterServerFunctions();
        Walk(0.0f);
        return d;
    }

    void ServerKills()
    {
        VariantList none;
        Owner().GetFunction("OnKilled")->Call(&none);
    }

    size_t RiftSounds() const
    {
        return static_cast<size_t>(std::count_if(m_host.sounds.begin(), m_host.sounds.end(),
                                                 [](const auto& s) { return s.file == "audio/realitytear.wav"; }));
    }

    // The emitters of the world's particles (the world renderer's, the newest manager), running `type`.
    static size_t WorldEmitters(int32_t type)
    {
        size_t count = 0;
        ParticleManager* particles = GetWorldParticleManager();
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            const ParticleEmitter* emitter = particles->GetEmitter(slot);
            count += emitter->m_bActive && emitter->m_vars.m_effectType == type ? 1 : 0;
        }
        return count;
    }

    WorldRenderer m_worldRenderer;
};

// A death tears the rift open: the tearing sound, effect 198 in the feet slot at the avatar and a
// burst of 199 there; a second death starts another burst but keeps the rift; the rift closes as
// soon as the avatar is no longer dying.
TEST_F(OnKillShoesRenderObjectTest, DeathOpensTheRiftUntilTheDeathEnds)
{
    m_host.worldRenderer = &m_worldRenderer;
    AvatarRenderData& d = WearRiftShoes();
    Frame();
    ParticleEmitter& rift = SlotEmitter(kSlotFeet);
    ServerKills();
    EXPECT_EQ(RiftSounds(), 1u);
    EXPECT_TRUE(rift.m_bActive);
    EXPECT_EQ(rift.m_vars.m_effectType, 198);
    EXPECT_EQ(WorldEmitters(199), 1u);
    Frame();
    ASSERT_EQ(d.m_animState, kAnimDying);
    EXPECT_EQ(rift.m_vars.m_effectType, 198);
    EXPECT_NEAR(rift.m_vars.m_pos.x, d.m_pos.x + d.m_renderOffset.x, 1.0f);
    EXPECT_NEAR(rift.m_vars.m_pos.y, d.m_pos.y + d.m_renderOffset.y, 1.0f);
    // No sparks start while dying (the world's particles are not stepped here, so earlier ones stay).
    const size_t sparksBefore = WorldEmitters(200);
    for (int frame = 0; frame < 20; ++frame) {
        Frame();
        EXPECT_EQ(WorldEmitters(200), sparksBefore);
    }
    ServerKills();
    EXPECT_EQ(rift.m_vars.m_effectType, 198);
    EXPECT_GE(WorldEmitters(199), 1u);
    d.m_animState = kAnimStand;
    Draw();
    EXPECT_FALSE(rift.m_bActive);
    m_host.worldRenderer = nullptr;
}

// Without the shoes as the worn feet item, or while the avatar is in plain form, a death opens no
// rift and plays no sound.
TEST_F(OnKillShoesRenderObjectTest, NoRiftWithoutTheShoesOrInPlainForm)
{
    m_host.worldRenderer = &m_worldRenderer;
    struct Case {
        const char* name;
        bool shoesOff;
        uint32_t ownerFlags;
    };
    const Case cases[] = {{"shoes taken off", true, 0}, {"plain form", false, 0x10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = WearRiftShoes();
        Frame();
        m_host.sounds.clear();
        if (c.shoesOff) {
            Owner().m_wornClothes[kSlotFeet] = 0;
            Record().SetClothes(Owner());
        }
        d.m_ownerStateFlags |= c.ownerFlags;
        ServerKills();
        EXPECT_EQ(RiftSounds(), 0u);
        EXPECT_FALSE(IsRunningEffect(SlotEmitter(kSlotFeet), 198));
    }
    m_host.worldRenderer = nullptr;
}

// The shoes' column alternates every second of the system clock: front shoe (c + u, 2r + 1), back
// shoe (c + u, 2r); the extra layer steps through (c + 2, 2r), (c + 3, 2r), (c + 2, 2r + 1),
// (c + 3, 2r) every 200 ms; an extra layer of a record that is not of type 31 draws nothing.
TEST_F(OnKillShoesRenderObjectTest, ShoePhasesAndTheExtraLayer)
{
    WearRiftShoes().m_animPhaseSeed = 0;
    Frame();
    SurfaceAnim* sheet = ItemSheet(kRiftShoes);
    auto* shoes = RegistryObject<OnKillShoesRenderObject>(kRiftShoes);
    ASSERT_NE(shoes, nullptr);
    std::set<std::pair<int32_t, int32_t>> seen;
    for (int frame = 0; frame < 25; ++frame) {
        Frame(100);
        for (const ItemDrawRow& row : DrawsOf(sheet))
            seen.insert({row.cellX, row.cellY});
    }
    const std::set<std::pair<int32_t, int32_t>> expected{{4, 7}, {4, 6}, {5, 7}, {5, 6},
                                                         {6, 6}, {7, 6}, {6, 7}};
    EXPECT_EQ(seen, expected);
    m_items.Item(kRiftShoes).type = 17;
    AvatarRenderData& other = WearRiftShoes();
    Frame();
    shoes = RegistryObject<OnKillShoesRenderObject>(kRiftShoes);
    ASSERT_NE(shoes, nullptr);
    LogDraws();
    shoes->RenderFeetExtra(kAvatarPos.x, kAvatarPos.y, kRiftShoes, 0.0f, other.m_skinColor, 0xFFFFFFFF, false);
    EXPECT_TRUE(DrawsOf(ItemSheet(kRiftShoes)).empty());
}

// A shoe whose sheet does not load logs "Error with shoes!" at most once a second, however many
// frames draw it.
TEST_F(OnKillShoesRenderObjectTest, MissingSheetIsLoggedOnceASecond)
{
    m_items.Item(kRiftShoes).textureFile = "no_such_rift_shoes.hxtex";
    WearRiftShoes();
    for (int frame = 0; frame < 30; ++frame)
        Frame(50);
    EXPECT_EQ(ConsoleLinesWith("Error with shoes!"), 2);
}

}  // namespace
