// The boss's tentacles; see PveBossTentacle.h.
#include "world/PveBossTentacle.h"

#include "world/IWorldView.h"
#include "world/PveBoss.h"
#include "world/PveNpcManager.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"
#include "world/WorldSurfaces.h"

#include "engine/core/Alignment.h"
#include "engine/util/RandomUtils.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

// Moves, fires and draws one tentacle in a single call per frame. While m_retracted is 0 the angle
// swings between the limits and a shot may leave; once the boss sets it, the tentacle only folds.
// The constructor picks a random start so that the tentacles do not move in step, and fills a
// template that Fire copies, aims and hands to the boss's manager.
constexpr float kSwingLimit = 45.0f;
constexpr float kFoldedAngle = -90.0f;
constexpr float kMuzzleReach = 50.0f;

}  // namespace

PveBossTentacle::PveBossTentacle(PveBoss* boss, int32_t group, CL_Vec2<float> position, int32_t shotChance)
    : m_group(group), m_pos(position), m_boss(boss), m_shotChance(shotChance)
{
    m_rowOffset = RandomInt(4);
    m_angle = static_cast<float>(RandomRangeInt(-45, 45));
    m_swingSpeed = static_cast<float>(1 + RandomInt(2));
    m_swingingBack = static_cast<uint8_t>(RandomInt(2));
    m_shotTemplate.m_aimMode = 2;
    m_shotTemplate.m_lifetime = 5000;
    m_shotTemplate.m_hitsTiles = 1;
    m_shotTemplate.m_speed = 200.0f;
    m_shotTemplate.m_knockbackForce = 300.0f;
    m_shotTemplate.m_damage = 1.0f;
    m_shotTemplate.m_tileDamage = 6.0f;
    m_shotTemplate.m_frameColumn = 3;
}

void PveBossTentacle::Fire()
{
    PveNpcManager* manager = m_boss != nullptr ? m_boss->GetManager() : nullptr;
    if (manager == nullptr)
        return;
    auto shot = std::make_unique<PveShot>(m_shotTemplate);
    const float radians = m_angle * static_cast<float>(M_PI) / 180.0f;
    // Angle 0 points left, so the muzzle sits 50 pixels left of m_pos; at 45 degrees it is about
    // 35 pixels left and 35 up.
    const CL_Vec2<float> d(-std::cos(radians), -std::sin(radians));
    const CL_Vec2<float> muzzle = m_pos + d * kMuzzleReach;
    // Whatever the angle, the shot flies left; only its start follows the tentacle.
    shot->Aim(muzzle, muzzle + CL_Vec2<float>(-1.0f, 0.0f));
    shot->m_knockbackForce = 300.0f;
    manager->AddShot(std::move(shot));
}

void PveBossTentacle::UpdateAndDraw(float f)
{
    if (m_retracted == 0) {
        m_angle += f * m_swingSpeed * (m_swingingBack != 0 ? -1.0f : 1.0f);
        if (m_angle < -kSwingLimit) {
            // The overshoot is reflected instead of cut off: -47 becomes |-2| - 45 = -43, and on
            // the other side 47 becomes 43.
            m_angle = std::fabs(m_angle + kSwingLimit) - kSwingLimit;
            m_swingingBack = 0;
        } else if (m_angle > kSwingLimit) {
            m_angle = kSwingLimit - (m_angle - kSwingLimit);
            m_swingingBack = 1;
        }
        if (m_shotChance > 0 && RandomInt(m_shotChance) == 0)
            Fire();
    } else if (m_angle > kFoldedAngle) {
        // Folding runs at twice the swing speed: at speed 1 and factor 1, going from 0 to -90
        // takes 45 calls.
        m_angle = std::max(m_angle + f * m_swingSpeed * -2.0f, kFoldedAngle);
    }

    // Movement and firing are already done, so a missing view or sheet skips only the drawing.
    IWorldView* view = GetWorldView();
    SurfaceAnim* sheet = GetFrameGridSurface("game/pv_bos1_tent" + std::to_string(m_group) + ".hxtex", 1, 4);
    if (view == nullptr || sheet == nullptr)
        return;
    // Offset 3 at tick 1000 gives (3 + 5 % 4) % 4 = 0, so the row stays within 0 to 3.
    const int32_t row = static_cast<int32_t>((static_cast<uint32_t>(m_rowOffset) + (GetWorldTick() / 200) % 4) % 4);
    view->DrawSurfaceFrame(sheet, 0, row, m_pos, m_scale, kAlignRightCenter, 0xffffffff, m_angle, false);
}
