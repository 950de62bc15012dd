// The rift cape worn by the lab's avatar, its looks set as the server sets them ("OnRiftCape"): the
// wrap's timing and the hand it covers, the looks' colours, the alternation's portal, the auras and
// the beam and trail emitters.
#include "itemrender/RiftCapeRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/AvatarServerValues.h"
#include "engine/core/VariantList.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kRiftCape = 10424;
constexpr const char* kRiftCapeSheet = "game/io_rif.hxtex";
constexpr const char* kRiftPortalSheet = "game/particles_large1.hxtex";
// Look 0 wraps (switch 2) and opens while moving (switch 4); switch 0 adds its trim.
constexpr uint32_t kRiftWrapOpening = 0x14;
constexpr uint32_t kRiftAlternate = 0x1000;
constexpr uint32_t kRiftCapeRed = 0x0000FFFF;
constexpr uint32_t kRiftCapeBlue = 0xFF0000FF;
constexpr uint32_t kRiftTrimGreen = 0x00FF00FF;
constexpr uint32_t kRiftTrimWhite = 0xFFFFFFFF;

class RiftCapeRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    RiftCapeRenderObjectTest() { AddItem(kRiftCape, kSlotBack); }

    AvatarRenderData& WearCape(uint32_t flags, uint32_t period = 10)
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kRiftCape, 0, 0});
        SetLooks(Owner(), flags, period);
        Walk(0.0f);
        Frame();
        return d;
    }
    // The server's "OnRiftCape" for `avatar`: the flag word, the lab's four colours and the period.
    static void SetLooks(NetAvatar& avatar, uint32_t flags, uint32_t period = 10)
    {
        VariantList args;
        args.Get(0).SetUint32(flags);
        args.Get(1).SetUint32(kRiftCapeRed);
        args.Get(2).SetUint32(kRiftCapeBlue);
        args.Get(3).SetUint32(kRiftTrimGreen);
        args.Get(4).SetUint32(kRiftTrimWhite);
        args.Get(5).SetUint32(period);
        avatar.OnRiftCape(&args);
    }
    // Frames of 50 ms until the cape shows the second look's colour, at most `limit`; how many.
    int FramesUntilTheLookFlips(int limit)
    {
        int frames = 0;
        while (frames < limit && (DrawsOf(kRiftCapeSheet).empty() || DrawsOf(kRiftCapeSheet)[0].color != kRiftCapeBlue)) {
            Frame(50);
            ++frames;
        }
        return frames;
    }
    std::set<std::pair<int32_t, int32_t>> CapeCells() const
    {
        std::set<std::pair<int32_t, int32_t>> cells;
        for (const ItemDrawRow& row : DrawsOf(kRiftCapeSheet))
            cells.insert({row.cellX, row.cellY});
        return cells;
    }
    RiftCapeRenderObject& Cape() { return *RegistryObject<RiftCapeRenderObject>(kRiftCape); }
    // The sprites the front-hand layer's call draws for the lab's avatar.
    size_t HandLayerSprites()
    {
        RiftCapeRenderObject& cape = Cape();
        cape.m_pAvatarRenderData = &Record();
        cape.m_pAvatarRenderer = m_renderer;
        cape.m_scale = {1.0f, 1.0f};
        LogDraws();
        cape.RenderHandItem(100.0f, 150.0f, 0.0f, 0, 0xB4C8F0FF, 0xFFFFFFFF, false, 0);
        return m_log.m_frames.size();
    }
};

// After the avatar stops, a wrap that opens while moving shows the open cell for 200 ms, the two
// closing cells for the next 200 ms and then the closed cape with its front half, which covers the
// hand; while it walks the cape waves through the walking cells.
TEST_F(RiftCapeRenderObjectTest, WrapClosesInStepsAfterTheAvatarStops)
{
    WearCape(kRiftWrapOpening);
    Walk(40.0f);
    Frame();
    const std::set<std::pair<int32_t, int32_t>> walking{{0, 1}, {1, 1}, {2, 1}, {3, 1}};
    EXPECT_TRUE(walking.contains(*CapeCells().begin()));
    EXPECT_EQ(CapeCells().size(), 1u);
    EXPECT_GT(HandLayerSprites(), 0u);
    Walk(0.0f);
    struct Step {
        uint32_t ms;
        std::set<std::pair<int32_t, int32_t>> cells;
        bool handShown;
    };
    // The cape moved at the last frame's update; the steps count from there.
    for (const Step& step : {Step{16, {{0, 0}}, true}, Step{200, {{4, 0}, {5, 2}}, true},
                             Step{200, {{5, 0}}, false}}) {
        SCOPED_TRACE(step.ms);
        Frame(step.ms);
        EXPECT_EQ(CapeCells(), step.cells);
        EXPECT_EQ(HandLayerSprites() > 0, step.handShown);
    }
    // The closed cape is drawn behind and again in front.
    Frame();
    EXPECT_EQ(DrawsOf(kRiftCapeSheet).size(), 2u);
}

// A wrap that stays closed hides the walking cells; without a wrap the cape waves while standing.
// Rising shows one cell, falling cycles two.
TEST_F(RiftCapeRenderObjectTest, MotionsShowTheirCapeCells)
{
    struct Case {
        const char* name;
        uint32_t flags;
        CL_Vec2<float> velocity;
        std::set<std::pair<int32_t, int32_t>> allowed;
    };
    const std::set<std::pair<int32_t, int32_t>> waving{{0, 1}, {1, 1}, {2, 1}, {3, 1}};
    for (const Case& c : {Case{"closed wrap standing", 0x4, {0, 0}, {{5, 0}}},
                          Case{"closed wrap walking", 0x4, {40, 0}, {{5, 0}}},
                          Case{"no wrap standing", 0x0, {0, 0}, waving}, Case{"rising", 0x0, {0, -50}, {{2, 2}}},
                          Case{"falling", 0x0, {0, 50}, {{3, 2}, {4, 2}}}}) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = WearCape(c.flags);
        d.m_velocity = c.velocity;
        d.m_onGround = c.velocity.y == 0.0f;
        Frame();
        const std::set<std::pair<int32_t, int32_t>> cells = CapeCells();
        ASSERT_FALSE(cells.empty());
        for (const auto& cell : cells) {
            EXPECT_TRUE(c.allowed.contains(cell)) << cell.first << ", " << cell.second;
        }
    }
}

// The look's colours tint the cape and its trim when the layer has colour; a black layer keeps
// its own colour.
TEST_F(RiftCapeRenderObjectTest, LookColoursUnlessTheLayerIsBlack)
{
    WearCape(0x1 | 0x4);
    RiftCapeRenderObject& cape = Cape();
    cape.m_pAvatarRenderData = &Record();
    cape.m_pAvatarRenderer = m_renderer;
    cape.m_scale = {1.0f, 1.0f};
    for (const auto& [layer, capeColor, trimColor] :
         {std::tuple{0xFFFFFFFFu, kRiftCapeRed, kRiftTrimGreen}, std::tuple{0x000000FFu, 0x000000FFu, 0x000000FFu}}) {
        SCOPED_TRACE(layer);
        LogDraws();
        cape.RenderBackFront(100.0f, 150.0f, kRiftCape, layer, false);
        const std::vector<ItemDrawRow> front = DrawsOf(kRiftCapeSheet);
        ASSERT_EQ(front.size(), 2u);
        EXPECT_EQ(front[0], (ItemDrawRow{5, 0, {100.0f, 118.0f}, capeColor, false}));
        EXPECT_EQ(front[1], (ItemDrawRow{4, 1, {100.0f, 118.0f}, trimColor, false}));
    }
}

// With alternation on, a portal plays every period (twice as long with hand item 2278) and the
// look flips 500 ms into it, after which the second look's colour shows.
TEST_F(RiftCapeRenderObjectTest, AlternationPlaysAPortalAndFlipsTheLookHalfwayThrough)
{
    WearCape(kRiftAlternate, 1);
    const auto portalFrames = [this] { return DrawsOf(kRiftPortalSheet); };
    const auto capeColor = [this] { return DrawsOf(kRiftCapeSheet).at(0).color; };
    EXPECT_EQ(capeColor(), kRiftCapeRed);
    // The clock passes 1 s after about 1000 ms of frames; the next frame starts the portal.
    int frames = 0;
    while (portalFrames().empty() && frames < 200) {
        Frame(50);
        ++frames;
    }
    ASSERT_LT(frames, 200);
    EXPECT_NEAR(frames, 21, 1);
    EXPECT_EQ(portalFrames().at(0).cellX, 0);
    EXPECT_EQ(portalFrames().at(0).cellY, 1);
    Frame(450);
    EXPECT_EQ(capeColor(), kRiftCapeRed);
    // The look flips in the front pass of the frame 550 ms in, after the cape was drawn.
    Frame(100);
    EXPECT_EQ(capeColor(), kRiftCapeRed);
    Frame();
    EXPECT_EQ(capeColor(), kRiftCapeBlue);
    Frame(500);
    EXPECT_TRUE(portalFrames().empty());

    // The slowing hand item halves the clock's pace.
    WearCape(kRiftAlternate, 1);
    ChangeClothes({0, 0, 0, 0, 0, 2278, kRiftCape, 0, 0});
    frames = 0;
    while (portalFrames().empty() && frames < 200) {
        Frame(50);
        ++frames;
    }
    EXPECT_NEAR(frames, 41, 1);
}

// A period below the portal's own second, such as the 0 a call with only the flag word gives, would
// start the portal again on every frame before the look flips: the cape alternates every second
// then, as with a period of 1, and the reader says so. A cape that does not alternate reads no
// period: its call with only the flag word, a plain one, says nothing.
TEST_F(RiftCapeRenderObjectTest, APeriodShorterThanThePortalStillFlipsTheLook)
{
    for (const uint32_t period : {0u, 1u}) {
        SCOPED_TRACE(period);
        WearCape(kRiftAlternate, period);
        EXPECT_EQ(Owner().m_serverValues.riftCape.values[4], 1u);
        EXPECT_LT(FramesUntilTheLookFlips(200), 40);
    }
    EXPECT_GE(ConsoleLinesWith("OnRiftCape: alternation period 0 s raised to 1 s"), 1);
    Wear({0, 0, 0, 0, 0, 0, kRiftCape, 0, 0});
    VariantList flagsOnly;
    flagsOnly.Get(0).SetUint32(kRiftAlternate);
    Owner().OnRiftCape(&flagsOnly);
    EXPECT_EQ(Owner().m_serverValues.riftCape.values[4], 1u);
    EXPECT_LT(FramesUntilTheLookFlips(200), 40) << "the flag word alone";

    const int lines = ConsoleLinesWith("OnRiftCape: alternation period 0 s raised to 1 s");
    // Past the reader's one line a second.
    m_host.Advance(2000);
    VariantList trimOnly;
    trimOnly.Get(0).SetUint32(0x1);
    Owner().OnRiftCape(&trimOnly);
    EXPECT_EQ(ConsoleLinesWith("OnRiftCape: alternation period 0 s raised to 1 s"), lines);
}

// A former wearer's settings never reach the emitter the pool gave another wearer in the slot its
// beam had: once the second avatar has taken its cape off, the lab's avatar puts one on, its beam
// gets that slot and runs on in it, the same emitter frame after frame.
TEST_F(RiftCapeRenderObjectTest, AFormerWearersBeamSlotGivenToAnotherWearerRunsOn)
{
    Wear({});
    NetAvatar& former = AddSecondWearer({0, 0, 0, 0, 0, 0, kRiftCape, 0, 0});
    SetLooks(former, 0x240);
    Frame();
    const EmitterHandle formerBeam = former.m_serverValues.riftCape.emitterSlotA;
    ASSERT_NE(m_particles.GetEmitter(formerBeam), nullptr);
    former.m_clothes = {};
    former.m_wornClothes = {};
    former.m_renderData.SetClothes(former);
    Frame();
    EXPECT_EQ(m_particles.GetEmitter(formerBeam), nullptr);

    ChangeClothes({0, 0, 0, 0, 0, 0, kRiftCape, 0, 0});
    SetLooks(Owner(), 0x240);
    Frame();
    const EmitterHandle beam = Owner().m_serverValues.riftCape.emitterSlotA;
    ASSERT_EQ(beam.m_slot, formerBeam.m_slot);
    for (int frame = 0; frame < 20; ++frame) {
        Frame();
        EXPECT_EQ(Owner().m_serverValues.riftCape.emitterSlotA, beam) << frame;
        const ParticleEmitter* running = m_particles.GetEmitter(beam);
        EXPECT_TRUE(running && running->m_bActive) << frame;
    }
}

// The aura of the look's style is drawn behind the avatar only while its switch is set and the
// style is one of the three; style 2 adds a sparkle in front.
TEST_F(RiftCapeRenderObjectTest, AuraFollowsTheLooksStyle)
{
    struct Case {
        const char* name;
        uint32_t flags;
        size_t auraSprites;
        size_t sparkleSprites;
    };
    for (const Case& c : {Case{"style -1 with the switch", 0x40, 0, 0}, Case{"style 0 without the switch", 0x100, 0, 0},
                          Case{"style 0", 0x140, 1, 0}, Case{"style 2", 0x340, 1, 1}}) {
        SCOPED_TRACE(c.name);
        WearCape(c.flags);
        Frame();
        EXPECT_EQ(DrawsOf(kRiftPortalSheet).size(), c.auraSprites);
        EXPECT_EQ(DrawsOf("game/particles6.hxtex").size(), c.sparkleSprites);
    }
}

// Style 1 runs the beam (592) at the avatar; walking runs the trail (593); standing stops the
// trail, the ending hand item stops both and taking the cape off stops what still runs.
TEST_F(RiftCapeRenderObjectTest, BeamAndTrailEmittersFollowTheLookAndTheMotion)
{
    AvatarRenderData& d = WearCape(0x240);
    const RiftCapeSettings& s = Owner().m_serverValues.riftCape;
    EXPECT_EQ(RunningEmitters(RiftCapeRenderObject::kBeamEffect).size(), 1u);
    EXPECT_TRUE(RunningEmitters(RiftCapeRenderObject::kTrailEffect).empty());
    ParticleEmitter* beam = m_particles.GetEmitter(s.emitterSlotA);
    ASSERT_NE(beam, nullptr);
    const CL_Vec2<float> beamStart = d.m_pos + d.m_renderOffset + CL_Vec2<float>{16.0f, -16.0f};
    EXPECT_EQ(beam->m_vars.m_pos, beamStart);
    EXPECT_EQ(beam->m_vars.m_targetPos, (beamStart + CL_Vec2<float>{-32.0f, 0.0f}));

    Walk(40.0f);
    Frame();
    EXPECT_EQ(RunningEmitters(RiftCapeRenderObject::kTrailEffect).size(), 1u);
    Walk(0.0f);
    Frame();
    EXPECT_TRUE(RunningEmitters(RiftCapeRenderObject::kTrailEffect).empty());

    ChangeClothes({0, 0, 0, 0, 0, 6028, kRiftCape, 0, 0});
    Update();
    Draw();
    EXPECT_TRUE(RunningEmitters(RiftCapeRenderObject::kBeamEffect).empty());

    ChangeClothes({0, 0, 0, 0, 0, 0, kRiftCape, 0, 0});
    Frame();
    EXPECT_EQ(RunningEmitters(RiftCapeRenderObject::kBeamEffect).size(), 1u);
    ChangeClothes({});
    Frame();
    EXPECT_TRUE(RunningEmitters(RiftCapeRenderObject::kBeamEffect).empty());
}

}  // namespace
