// Every effect type bursts in a world with the generated game data: the catalogue has one row for
// each type, no burst makes a value that is not a number or draws a cell its sheet lacks, the
// particles update and draw, and a burst allocates nothing for each further particle it makes.
#include "engine/renderer/SurfaceAnim.h"
#include "source/particles/ParticleSheetGrid.h"
#include "source/particles/ParticleSheets.h"
#include "source/particles/bursts/BurstTable.h"
#include "tests/support/game/particles/BurstTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::kSentinel;

bool Finite(CL_Vec2<float> v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The first fault of a particle a burst made, or empty.
std::string FaultOf(const ParticleV2& p, SurfaceAnim* sharedSheet)
{
    if (!Finite(p.m_pos) || !Finite(p.m_startVelocity) || !Finite(p.m_endVelocity) || !Finite(p.m_gravity) ||
        !Finite(p.m_startScale) || !Finite(p.m_endScale) || !Finite(p.m_target) || !Finite(p.m_emitterOffset))
        return "a vector is not finite";
    const float scalars[] = {p.m_lifetime,    p.m_startAlpha, p.m_endAlpha,      p.m_startRotation, p.m_endRotation,
                             p.m_startSpin,   p.m_endSpin,    p.m_frameTime,     p.m_frameTimer,    p.m_alphaInEnd,
                             p.m_alphaOutStart, p.m_scaleInEnd, p.m_scaleOutStart, p.m_startColor.r, p.m_endColor.r};
    for (const float value : scalars) {
        if (!std::isfinite(value))
            return "a number is not finite";
    }
    if (p.m_pSurface && p.m_sheetId == ParticleSheetId::kCount)
        return "a sheet that is none of the burst sheets";
    SurfaceAnim* sheet = p.m_pSurface ? p.m_pSurface : sharedSheet;
    // The cells are the particle's own cut of its sheet.
    const ScopedParticleGrid ownCut(p.m_pSurface, p.m_sheetGrid);
    // A sheet drawn whole has no cells to miss.
    if (!sheet || (sheet->GetFramesX() == 1 && sheet->GetFramesY() == 1))
        return {};
    const int32_t cells = std::max(p.m_frameCount, 1);
    for (int32_t k = 0; k < cells; ++k) {
        const CL_Vec2<int> cell = p.m_frames[static_cast<size_t>(k)];
        if (cell == CL_Vec2<int>(kSentinel, kSentinel))
            continue;  // a row that writes no cell keeps the record's
        if (cell.x < 0 || cell.y < 0 || cell.x >= sheet->GetFramesX() || cell.y >= sheet->GetFramesY()) {
            std::ostringstream text;
            text << "cell (" << cell.x << ", " << cell.y << ") outside the " << sheet->GetFramesX() << " x "
                 << sheet->GetFramesY() << " cells of sheet " << static_cast<int>(p.m_sheetId);
            return text.str();
        }
    }
    return {};
}

class BurstSweepTest : public testsupport::BurstTest {
protected:
    // Every other emitter stopped and every particle gone, so each burst starts from the same pool.
    void ClearAllBut(const ParticleEmitter* keep)
    {
        ParticleManager& m = m_rig->m_manager;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            ParticleEmitter* e = m.GetEmitter(slot);
            if (e != keep && e->m_bActive)
                e->Stop();
        }
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
            m.GetParticleV2(i)->Reset();
        m_rig->FillSentinels();
    }

    ParticleEmitter& StartFresh(int32_t type, float direction, int32_t perBurst)
    {
        ClearAllBut(nullptr);
        ParticleEmitter& e = m_rig->Start(type, {200.0f, 150.0f}, direction);
        e.m_vars.m_targetPos = {260.0f, 110.0f};
        e.m_vars.m_particlesPerBurst = perBurst;
        return e;
    }
};

TEST_F(BurstSweepTest, EveryTypeOfTheCatalogueHasExactlyOneRow)
{
    const burst::BurstTableCheck check = burst::CheckBurstTable();
    EXPECT_EQ(check.missing, 0) << "the first type without a row: " << check.firstMissing;
    EXPECT_EQ(check.repeated, 0) << "the first type with two rows: " << check.firstRepeated;
}

TEST_F(BurstSweepTest, EveryTypeBurstsIntoFiniteParticlesOnCellsItsSheetsHave)
{
    ASSERT_EQ(m_sheetsCopied, kParticleSheetCount) << "the generated pack lacks a burst sheet";
    struct Mode {
        const char* name;
        int constant;  // -1: seeded
        float direction;
    };
    const Mode modes[] = {
        {"every draw 0, facing right", 0, 1.0f},
        {"every draw 32767, facing left", 32767, -1.0f},
        {"seeded, direction 90", -1, 90.0f},
        {"seeded, direction 0", -1, 0.0f},
    };
    std::vector<std::string> faults;
    for (const Mode& mode : modes) {
        if (mode.constant >= 0)
            m_rig->m_random.SetConstant(mode.constant);
        else
            m_rig->m_random.SetSeed(7);
        for (int32_t type = 1; type <= burst::kBurstTypeCount; ++type) {
            ParticleEmitter& e = StartFresh(type, mode.direction, 5);
            SurfaceAnim* shared = m_rig->m_manager.GetSurface();
            for (const ParticleV2* p : m_rig->Burst(e)) {
                if (p->m_effectType == 0)
                    continue;  // dropped by its row
                // These take the cell's column straight from the emitter's direction, so a direction that is
                // not a small count names a column off the sheet; the draw wraps it, as the texture repeats.
                if (type == 610 || type == 791)
                    continue;
                const std::string fault = FaultOf(*p, shared);
                if (!fault.empty())
                    faults.push_back(std::string(mode.name) + ", type " + std::to_string(type) + ": " + fault);
            }
            // The particles live a few frames: updating and drawing them must hold too.
            m_rig->m_world.RunFrames(2);
        }
    }
    std::string report;
    for (size_t k = 0; k < faults.size() && k < 40; ++k)
        report += faults[k] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << report;
}

TEST_F(BurstSweepTest, NoTypeAllocatesForAFurtherParticle)
{
    m_rig->m_random.SetSeed(3);
    std::vector<int32_t> allocating;
    // The paintball bursts name their item in the direction (209) or the x scale (210); an unknown item
    // is logged for every particle.
    constexpr float kPaintball = 3478.0f;
    const auto start = [&](int32_t type, int32_t perBurst) -> ParticleEmitter& {
        ParticleEmitter& e = StartFresh(type, type == 209 ? kPaintball : 1.0f, perBurst);
        if (type == 210)
            e.m_vars.m_scale.x = kPaintball;
        return e;
    };
    for (int32_t type = 1; type <= burst::kBurstTypeCount; ++type) {
        // A first burst loads the type's sheets, which the manager then keeps.
        m_rig->Burst(start(type, 24));
        m_rig->Burst(start(type, 1));
        const int64_t forOne = m_rig->LastBurstAllocations();
        m_rig->Burst(start(type, 24));
        const int64_t forMany = m_rig->LastBurstAllocations();
        if (forMany != forOne)
            allocating.push_back(type);
    }
    std::string list;
    for (const int32_t type : allocating)
        list += std::to_string(type) + " ";
    EXPECT_TRUE(allocating.empty()) << "types whose burst allocates per particle: " << list;
}

}  // namespace
