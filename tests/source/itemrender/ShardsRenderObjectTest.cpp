// The shards worn as the lab avatar's extra item: the crystal over the head, the two shards on
// their 3 s orbit behind and in front of the avatar, and their sparkles.
#include "itemrender/ShardsRenderObject.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kShardsItem = 9236;

using testsupport::ItemSpriteRow;

class ShardsRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    ShardsRenderObjectTest() { AddItem(kShardsItem, kSlotHat); }

    ShardsRenderObject& WearShards()
    {
        Wear({});
        Owner().m_extraItemId = kShardsItem;
        ChangeClothes({});
        auto* shards = RegistryObject<ShardsRenderObject>(kShardsItem);
        EXPECT_NE(shards, nullptr);
        return *shards;
    }

    // The shard sprites of the last drawing (the crystal's cells are 6..11).
    std::vector<ItemSpriteRow> ShardSprites() const
    {
        std::vector<ItemSpriteRow> shards;
        for (const ItemSpriteRow& row : SpritesOf(LoadItemSheet("game/particles4.hxtex"))) {
            if (row.cellX < 6)
                shards.push_back(row);
        }
        return shards;
    }
};

// The shards circle the anchor 6 above the avatar's (100, 160) once per 3 s of game time, 20 to
// either side: at the middle of the orbit a quarter of the scale behind and three quarters in
// front, half at the turning points, 5 higher or lower there; behind while the value falls.
TEST_F(ShardsRenderObjectTest, ShardsOrbit)
{
    WearShards();
    struct Case {
        uint32_t tick;
        float size;
        float x1;
        float x2;
        float y;
    };
    const Case cases[] = {
        {301500, 0.25f, 100.0f, 100.0f, 154.0f},
        {302250, 0.5f, 80.0f, 120.0f, 149.0f},
        {303000, 0.75f, 100.0f, 100.0f, 154.0f},
        {303750, 0.5f, 120.0f, 80.0f, 159.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        m_host.gameTick = c.tick - 16;
        m_host.nowTick = 600000;
        Frame(0);
        m_host.gameTick = c.tick;
        Frame(0);
        // The two shards' rainbows run at different speeds, so their colours drift apart.
        const uint32_t first = ComputeRainbowColor(1500);
        const uint32_t second = ComputeRainbowColor(2500);
        testsupport::ExpectSprites(ShardSprites(), {{0, 11, {c.x1, c.y}, {c.size, c.size}, 2, first, 0.0f, {}, false},
                                                    {0, 11, {c.x2, c.y}, {c.size, c.size}, 2, second, 0.0f, {}, false}},
                                   0.01f);
    }
}

// The crystal floats 22 above the layer point when both its pulses are at 0, on cell 6 + (T / 200)
// mod 6; no pass but an opaque or plain one draws anything, nor a hidden avatar.
TEST_F(ShardsRenderObjectTest, CrystalAndHiding)
{
    ShardsRenderObject& shards = WearShards();
    AvatarRenderData& d = Record();
    Frame();
    m_host.systemTick = 900000;
    m_host.nowTick = 600400;
    LogDraws();
    shards.RenderBehind(50.0f, 80.0f, 0);
    const std::vector<ItemSpriteRow> drawn = SpritesOf(LoadItemSheet("game/particles4.hxtex"));
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].cellX, 8);
    EXPECT_EQ(drawn[0].cellY, 11);
    EXPECT_NEAR(drawn[0].at.x, 50.0f, 0.01f);
    EXPECT_NEAR(drawn[0].at.y, 58.0f, 0.01f);
    EXPECT_EQ(drawn[0].alignment, 1u);
    EXPECT_EQ(drawn[0].color & 0xFF, 0xFFu);

    for (const auto& [tint, hidden] : {std::pair<uint32_t, uint32_t>{0xFFFFFF60, 0}, {0, 0x10000}}) {
        d.m_ownerStateFlags = hidden;
        LogDraws();
        shards.RenderBehind(50.0f, 80.0f, tint);
        shards.RenderFront(50.0f, 80.0f, tint);
        EXPECT_TRUE(m_log.m_frames.empty());
    }
}

// Sparkles (309) take the colour of what sheds them; those of the shards behind the avatar carry
// the value 180, those in front 0.
TEST_F(ShardsRenderObjectTest, SparklesByHalf)
{
    ShardsRenderObject& shards = WearShards();
    Frame();
    for (const bool front : {true, false}) {
        SCOPED_TRACE(front);
        shards.m_orbit = 0.0f;
        shards.m_prevOrbit = front ? 0.0f : 0.5f;
        bool behindValue = false;
        for (int call = 0; call < 60; ++call) {
            if (front)
                shards.RenderFront(50.0f, 80.0f, 0);
            else
                shards.RenderBehind(50.0f, 80.0f, 0);
            for (ParticleEmitter* sparkle : RunningEmitters(309)) {
                EXPECT_FALSE(sparkle->m_vars.m_color == (ParticleColor{1.0f, 1.0f, 1.0f}));
                if (front) {
                    EXPECT_EQ(sparkle->m_vars.m_value, 0.0f);
                }
                behindValue |= sparkle->m_vars.m_value == 180.0f;
            }
            m_particles.Update();
        }
        EXPECT_EQ(behindValue, !front);
        for (int frame = 0; frame < 200 && !RunningEmitters(309).empty(); ++frame)
            m_particles.Update();
    }
}

}  // namespace
