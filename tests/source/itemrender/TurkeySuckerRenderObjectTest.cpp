// The turkey sucker's suction and animated hand item, and the device shirt's drawing.
#include "itemrender/TurkeySuckerRenderObject.h"
#include "avatar/TSEDRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kTurkeySucker = 10292;
constexpr uint16_t kDeviceShirt = 10048;

class TurkeySuckerRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    TurkeySuckerRenderObjectTest()
    {
        AddItem(kTurkeySucker, kSlotHand, 9, 26, "particles8.hxtex");
        AddItem(kDeviceShirt, kSlotShirt);
    }

    void Suck(AvatarRenderData& d, uint32_t effect)
    {
        d.m_animState = kAnimPunch;
        d.m_punchEffectId = effect;
    }
};

// With punch effect 177 each suction emitter (544, 545) starts once its 0.1 s have passed, at the
// punch target but no more than 128 pixels from the mouth (14 above the avatar), its particles aimed
// into the mouth; another punch effect starts none.
TEST_F(TurkeySuckerRenderObjectTest, SuctionFromTheTargetIntoTheMouth)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kTurkeySucker, 0, 0, 0});
    Frame();
    auto* sucker = RegistryObject<TurkeySuckerRenderObject>(kTurkeySucker);
    ASSERT_NE(sucker, nullptr);
    TurkeySuckerRenderObject::State& s = *sucker->GetState(&d);
    const CL_Vec2<float> mouth{100.0f, 146.0f};
    struct Case {
        const char* name;
        uint32_t effect;
        CL_Vec2<float> aim;
        size_t started;
        CL_Vec2<float> from;
    };
    const Case cases[] = {
        {"far", 177, {400.0f, 146.0f}, 1, {228.0f, 146.0f}},
        {"near", 177, {150.0f, 146.0f}, 1, {150.0f, 146.0f}},
        {"other punch", 111, {150.0f, 146.0f}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
        Suck(d, c.effect);
        d.m_targetPos = c.aim;
        s.m_suctionTimerA = 0.1f;
        s.m_suctionTimerB = 0.1f;
        Draw();
        for (const int32_t type : {544, 545}) {
            const std::vector<ParticleEmitter*> started = RunningEmitters(type);
            ASSERT_EQ(started.size(), c.started) << type;
            if (!started.empty()) {
                EXPECT_EQ(started[0]->m_vars.m_pos, c.from);
                EXPECT_EQ(started[0]->m_vars.m_targetPos, mouth);
            }
        }
        // The next drawing is within the interval.
        Draw();
        EXPECT_EQ(RunningEmitters(544).size(), c.started);
    }
}

// The four suction cells play 200 ms each while punching, and the hand shows (9, 26) otherwise.
TEST_F(TurkeySuckerRenderObjectTest, SuctionCellsWhilePunching)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kTurkeySucker, 0, 0, 0});
    Frame();
    auto* sucker = RegistryObject<TurkeySuckerRenderObject>(kTurkeySucker);
    ASSERT_NE(sucker, nullptr);
    const auto cellsDrawn = [this, sucker] {
        std::set<int32_t> columns;
        for (const ItemDrawRow& row : DrawsOf(sucker->m_pSurface))
            if (row.cellY == 26)
                columns.insert(row.cellX);
        return columns;
    };
    Draw();
    EXPECT_EQ(cellsDrawn(), (std::set<int32_t>{9}));
    Suck(d, 177);
    struct Step {
        float clock;
        int32_t column;
    };
    // Each drawing moves the clock on by the lab's 16 ms first.
    const Step steps[] = {{0.1f, 9}, {0.3f, 10}, {0.5f, 11}, {0.7f, 12}, {0.9f, 9}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.clock);
        sucker->GetState(&d)->m_suctionClock = step.clock - 0.016f;
        Draw();
        EXPECT_EQ(cellsDrawn(), (std::set<int32_t>{step.column}));
    }
    d.m_animState = 0;
    Draw();
    EXPECT_EQ(sucker->GetState(&d)->m_suctionClock, 0.0f);
    EXPECT_EQ(cellsDrawn(), (std::set<int32_t>{9}));
}

// The device (9, 22) sits 12 pixels above the avatar, 14 while it moves, and hides while the avatar
// sits, is in plain form or in the hand-item transformation.
TEST_F(TurkeySuckerRenderObjectTest, DeviceOnTheChest)
{
    AvatarRenderData& d = Wear({0, kDeviceShirt, 0, 0, 0, 0, 0, 0, 0});
    Frame();
    auto* device = RegistryObject<TSEDRenderObject>(kDeviceShirt);
    ASSERT_NE(device, nullptr);
    ASSERT_NE(device->m_pSurface, nullptr);
    EXPECT_EQ(device->m_clothingSlot, kSlotShirt);
    const auto deviceRows = [this, device] {
        std::vector<ItemDrawRow> rows;
        for (const ItemDrawRow& row : DrawsOf(device->m_pSurface))
            if (row.cellX == 9 && row.cellY == 22 && (row.color & 0xFF) > 224)
                rows.push_back(row);
        return rows;
    };
    struct Case {
        const char* name;
        CL_Vec2<float> velocity;
        void (*hide)(AvatarRenderData& d);
        std::optional<float> y;
    };
    const Case cases[] = {
        {"still", {}, nullptr, 148.0f},
        {"moving", {40.0f, 0.0f}, nullptr, 146.0f},
        {"seated", {}, [](AvatarRenderData& r) { r.m_isSeated = 1; }, std::nullopt},
        {"plain form", {}, [](AvatarRenderData& r) { r.m_ownerStateFlags |= 0x10000; }, std::nullopt},
        {"transformed", {}, [](AvatarRenderData& r) { r.m_stateFlags2 |= 0x40000; }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_velocity = c.velocity;
        d.m_isSeated = 0;
        d.m_ownerStateFlags &= ~0x10000u;
        d.m_stateFlags2 &= ~0x40000u;
        if (c.hide)
            c.hide(d);
        Draw();
        const std::vector<ItemDrawRow> rows = deviceRows();
        ASSERT_EQ(rows.size(), c.y ? 1u : 0u);
        if (c.y) {
            EXPECT_FLOAT_EQ(rows[0].at.x, 100.0f);
            EXPECT_FLOAT_EQ(rows[0].at.y, *c.y);
        }
    }
}

}  // namespace
