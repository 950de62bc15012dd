// Numbers a lying server sends at the ends of their range, each then used in the client's integer
// arithmetic or converted from a float while it draws: a particle's frame, a bomb's tile, an
// avatar's faction, an item flight's target, the gems counter, effects at places that are no finite
// number, and zoom targets that are no positive number. The frames
// after each are drawn (the sanitized build stops at any overflow) and the ping is answered.
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/WorldRenderer.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

class HostileNumbersTest : public testsupport::HostileServerTest {
protected:
    HostileNumbersTest()
    {
        // The pictures the cases draw with: the faction icons over the player, the gems counter.
        for (const char* file : {"interface/flags/faction_icons.hxtex", "interface/cash_icon_overlay.hxtex"})
            EXPECT_TRUE(testsupport::CopyGeneratedGameFile(m_program.Path(), file)) << file;
    }

    CL_Vec2<float> Scale() { return GameLogic()->GetParent()->GetVar("scale2d")->GetVector2(); }
};

TEST_F(HostileNumbersTest, NumbersAtTheEndsOfTheirRangeDrawSafely)
{
    struct Case {
        const char* what;
        void (*send)(LoopbackGameServer& server);
    };
    const Case cases[] = {
        {"a particle whose frame comes from a value beyond the int",
         [](LoopbackGameServer& server) {
             VariantList list;
             list.Get(0).SetString("OnParticleEffect");
             list.Get(1).SetUint32(352);
             list.Get(2).SetVector2({64.0f, 64.0f});
             list.Get(3).SetFloat(3.0e9f);
             list.Get(4).SetFloat(3.0e9f);
             server.SendCall(list);
         }},
        {"a bomb on the int's lowest tile",
         [](LoopbackGameServer& server) {
             VariantList list;
             list.Get(0).SetString("BombDetonated");
             list.Get(1).SetInt32(kIntMin);
             list.Get(2).SetInt32(kIntMin);
             server.SendCall(list, kLocalNetID);
         }},
        {"the int's lowest faction",
         [](LoopbackGameServer& server) {
             VariantList list;
             list.Get(0).SetString("OnFactionDataChanged");
             list.Get(1).SetInt32(kIntMin);
             list.Get(2).SetInt32(1);
             server.SendCall(list, kLocalNetID);
         }},
        {"an item flight to an avatar whose net id is a float beyond the int",
         [](LoopbackGameServer& server) {
             VariantList list;
             list.Get(0).SetString("OnItemEffect");
             list.Get(1).SetUint32(3);
             list.Get(2).SetInt32(kBlock);
             list.Get(3).SetInt32(1);
             list.Get(5).SetVector2({-2.55e38f, 0.0f});
             list.Get(6).SetInt32(kLocalNetID);
             server.SendCall(list);
         }},
        {"the int's most gems, shown at once",
         [](LoopbackGameServer& server) {
             VariantList list;
             list.Get(0).SetString("OnSetBux");
             list.Get(1).SetInt32(kIntMax);
             list.Get(2).SetInt32(1);
             server.SendCall(list);
         }},
    };
    EnterWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.send(m_server);
        ASSERT_TRUE(AnswersPing());
        RunFor(500);
    }
}

// An effect whose position or direction is no finite number is refused before it starts: each of
// its particles would be no number, updated and drawn until the emitter ends. Nothing is started
// for it (an emitter that started and ended by itself would leave its settings reset, so the pool's
// takes are what tell), and a plain effect still starts.
TEST_F(HostileNumbersTest, EffectsAtPlacesThatAreNoFiniteNumberAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        CL_Vec2<float> position;
        float direction;
    } cases[] = {
        {"a direction that is no number", {64.0f, 64.0f}, nan},
        {"an infinite direction", {64.0f, 64.0f}, -inf},
        {"a position that is no number", {nan, 64.0f}, 0.0f},
        {"an infinite position", {64.0f, inf}, 0.0f},
    };
    EnterWorld();
    ParticleManager* particles = GameLogic()->GetWorldRenderer()->GetParticleManager();
    const auto takes = [particles] {
        std::vector<uint32_t> all;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot)
            all.push_back(particles->GetEmitterHandle(slot).m_take);
        return all;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> before = takes();
        for (int32_t type : {1, 209, 510}) {
            VariantList list;
            list.Get(0).SetString("OnParticleEffectV2");
            list.Get(1).SetUint32(static_cast<uint32_t>(type));
            list.Get(2).SetVector2(c.position);
            list.Get(3).SetFloat(c.direction);
            m_server.SendCall(list);
        }
        ASSERT_TRUE(AnswersPing());
        EXPECT_EQ(takes(), before) << "an emitter was started";
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            const ParticleEmitterVars& vars = *particles->GetEmitter(slot)->GetVars();
            EXPECT_TRUE(std::isfinite(vars.m_pos.x) && std::isfinite(vars.m_pos.y) && std::isfinite(vars.m_value))
                << "emitter " << slot;
        }
    }
    EXPECT_TRUE(Logged("Particle effect 1 refused: its position or direction is not a finite number"));
    // The same effect at a plain place still starts.
    VariantList plain;
    plain.Get(0).SetString("OnParticleEffectV2");
    plain.Get(1).SetUint32(1);
    plain.Get(2).SetVector2({64.0f, 64.0f});
    const std::vector<uint32_t> before = takes();
    m_server.SendCall(plain);
    ASSERT_TRUE(AnswersPing());
    EXPECT_NE(takes(), before) << "the plain effect did not start";
}

TEST_F(HostileNumbersTest, ZoomTargetsThatAreNoPositiveNumberAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EnterWorld();
    // Entering a world zooms to the default over a second.
    RunFor(1500);
    const CL_Vec2<float> before = Scale();
    ASSERT_TRUE(std::isfinite(before.x) && before.x > 0.0f);
    const struct {
        const char* what;
        Variant zoom;
    } refused[] = {{"no zoom", Variant()}, {"zero", VariantFromFloat(0.0f)}, {"below zero", VariantFromFloat(-2.0f)},
                   {"no number", VariantFromFloat(nan)}, {"infinite", VariantFromFloat(inf)},
                   {"minus infinite", VariantFromFloat(-inf)}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        VariantList list;
        list.Get(0).SetString("OnZoomCamera");
        list.Get(1) = c.zoom;
        m_server.SendCall(list);
        ASSERT_TRUE(AnswersPing());
        RunFor(200);
        EXPECT_EQ(Scale(), before);
    }
    // A target beyond the limits stops at them, at once and over time.
    for (const uint32_t durationMs : {0u, 100u}) {
        VariantList list;
        list.Get(0).SetString("OnZoomCamera");
        list.Get(1).SetFloat(1.0e30f);
        list.Get(2).SetUint32(durationMs);
        m_server.SendCall(list);
        ASSERT_TRUE(AnswersPing());
        RunFor(300);
        EXPECT_FLOAT_EQ(Scale().x, GameLogic()->GetMaxZoom());
    }
    // The tutorial camera's lock: a point or zoom that is no number is refused, so the view stays.
    VariantList lock;
    lock.Get(0).SetString("OnFTUECameraLock");
    lock.Get(1).SetUint32(1);
    lock.Get(2).SetVector2({nan, 10.0f});
    lock.Get(3).SetVector2({inf, 0.0f});
    m_server.SendCall(lock);
    ASSERT_TRUE(AnswersPing());
    RunFor(200);
    EXPECT_EQ(GameLogic()->m_cameraLock.locked, 0);
    EXPECT_EQ(Scale().x, GameLogic()->GetMaxZoom());
}

}  // namespace
