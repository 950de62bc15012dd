// The PvE boss: set-up, guarding and exposure, its aura, drawing and the attacks on it; see
// PveBoss.h.
#include "world/PveBoss.h"

#include "world/ILocalPlayer.h"
#include "world/IWorldSession.h"
#include "world/IWorldView.h"
#include "world/PveNpcManager.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"
#include "world/WorldSurfaces.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/util/RandomUtils.h"

#include <cmath>

namespace {

// Runs the boss as two states, guarding (0) and exposed (1). Setup with 0 has to come first, as
// toggling, drawing and the hit tests return at once without it. Toggle flips the state, folds or
// frees the tentacles and sets the time marks from which GetOpening derives the body's angle for
// drawing. The hit tests answer only while exposed and hand a hit to the manager through Report,
// leaving the boss itself unchanged.
constexpr uint32_t kExposureMs = 10000;
constexpr uint32_t kBodyMoveMs = 300;
constexpr float kOpenAngle = 45.0f;
constexpr float kAuraReach = 230.0f;
constexpr float kReachDistance = 204.8f;
constexpr float kRangedReach = 166.4f;
constexpr float kRangedHeight = 35.2f;
constexpr int32_t kRangedTiles = 6;

struct TentacleRow {
    int32_t group;
    float dy;
    int32_t shotChance;
};

// Offsets are from the boss's centre height, and a chance of n means one shot in n frames on
// average. With all fourteen unfolded that adds up to 4/750 + 6/375 + 4/187, about one shot every
// 23 frames.
constexpr TentacleRow kTentacles[] = {
    {1, -250.0f, 750}, {1, -100.0f, 750}, {1, 50.0f, 750},   {1, 200.0f, 750},
    {2, -250.0f, 375}, {2, -150.0f, 375}, {2, -50.0f, 375},  {2, 50.0f, 375},  {2, 150.0f, 375}, {2, 250.0f, 375},
    {3, -125.0f, 187}, {3, -50.0f, 187},  {3, 25.0f, 187},   {3, 100.0f, 187},
};

float FrameFactor() { return GetBaseApp() != nullptr ? GetBaseApp()->GetFrameFactor() : 1.0f; }

}  // namespace

void PveBoss::Setup(int32_t value, PveNpcManager* manager, World* world)
{
    m_world = world;
    m_manager = manager;
    m_setupValue = value;
    m_hitBoxes.clear();
    m_state = 0;
    if (value != 0 || world == nullptr)
        return;
    const WorldTileMap& map = *world->GetTileMap();
    // A map of 100 by 60 tiles puts the boss at x (100 - 22) * 32 = 2496 and y 960. This point is
    // the right-hand edge of the body, which is drawn to the left of it.
    m_pos = {static_cast<float>((map.GetWidth() - 22) * 32), static_cast<float>(map.GetHeight() * 32 / 2)};
    m_openStartMarker = kExposureMs;
    // The box's centre, from which the reach and melee tests measure, lies 147.5 pixels left of
    // m_pos at the same height.
    m_hitBoxes.emplace_back(m_pos.x - 210.0f, m_pos.y - 125.0f, m_pos.x - 85.0f, m_pos.y + 125.0f);
    LoadParts();
}

void PveBoss::LoadParts()
{
    // Each tentacle keeps a pointer to this boss, which stays valid because the boss cannot be
    // copied to another place.
    m_tentacles.clear();
    for (const TentacleRow& row : kTentacles) {
        float x = m_pos.x + 10.0f;
        if (row.group == 3)
            x = m_pos.x - static_cast<float>(RandomRangeInt(15, 60));
        m_tentacles.emplace_back(this, row.group, CL_Vec2<float>(x, m_pos.y + row.dy), row.shotChance);
    }
}

void PveBoss::Toggle()
{
    if (!IsSetUp())
        return;
    const uint32_t now = GetWorldTick();
    if (m_state == 0) {
        m_state = 1;
        // The mark lies a full exposure ahead, and GetOpening counts back from it to find the
        // opening movement. Passing it does not close the boss here: m_state stays 1 until the
        // next Toggle.
        m_openStartMarker = now + kExposureMs;
        for (PveBossTentacle& tentacle : m_tentacles)
            tentacle.m_retracted = 1;
        return;
    }
    for (PveBossTentacle& tentacle : m_tentacles)
        tentacle.m_retracted = 0;
    m_state = 0;
    m_closeUntil = now + kBodyMoveMs;
}

void PveBoss::UpdateAura()
{
    ILocalPlayer* player = GetLocalPlayerLink();
    if (!IsSetUp() || player == nullptr)
        return;
    if (m_pos.Distance(player->GetCenter()) < kAuraReach)
        player->Flash(2.0f, 0.5f);
}

float PveBoss::GetOpening(uint32_t now) const
{
    // The signed difference keeps the comparison right when the tick counter wraps: tick 5 seen
    // from 4294967290 is 11 ahead, not far behind. The two must lie less than 2^31 ms apart.
    const auto before = [now](uint32_t tick) { return static_cast<int32_t>(tick - now) > 0; };
    // The angle shrinks in a straight line to 0: with 100 of the 300 ms left it is 45 * 100 / 300
    // = 15 degrees.
    if (m_state == 0 && before(m_closeUntil))
        return kOpenAngle * static_cast<float>(m_closeUntil - now) / kBodyMoveMs;
    // Opened at tick 1000, the mark is 11000 and the movement ends at 11000 - 9700 = 1300; at tick
    // 1100 the angle is 45 * (1 - 200 / 300) = 15 degrees.
    const uint32_t openingEnds = m_openStartMarker - (kExposureMs - kBodyMoveMs);
    if (m_state == 1 && before(openingEnds))
        return kOpenAngle * (1.0f - static_cast<float>(openingEnds - now) / kBodyMoveMs);
    return m_state == 1 ? kOpenAngle : 0.0f;
}

void PveBoss::DrawBody()
{
    IWorldView* view = GetWorldView();
    if (!IsSetUp() || view == nullptr)
        return;
    const float h = GetOpening(GetWorldTick());
    const CL_Vec2<float> scale(2.0f, 2.0f);
    // The unturned part goes first so that the other two cover it. Those meet at m_pos, one above
    // and one below, and turn by opposite angles.
    view->DrawSurfaceFrame(GetFrameSizedSurface("game/pv_bos1_body3.hxtex", 128, 256), 0, 0, m_pos, scale,
                           kAlignRightCenter, 0xffffffff, 0.0f, false);
    view->DrawSurfaceFrame(GetFrameSizedSurface("game/pv_bos1_body.hxtex", 128, 128), 0, 0, m_pos, scale,
                           kAlignBottomRight, 0xffffffff, h, false);
    view->DrawSurfaceFrame(GetFrameSizedSurface("game/pv_bos1_body2.hxtex", 128, 128), 0, 0, m_pos, scale,
                           kAlignTopRight, 0xffffffff, -h, false);
}

void PveBoss::DrawTentacles()
{
    if (!IsSetUp())
        return;
    const float f = FrameFactor();
    // Group 3 is drawn first and group 1 last, on top. This pass also swings the tentacles and
    // lets them fire, so it must run once a frame; each tentacle matches one group and is updated
    // once.
    for (int32_t group = 3; group >= 1; --group) {
        for (PveBossTentacle& tentacle : m_tentacles) {
            if (tentacle.m_group == group)
                tentacle.UpdateAndDraw(f);
        }
    }
}

void PveBoss::Report(uint8_t reachClass, CL_Vec2<float> hitPos, CL_Vec2<float> playerCentre)
{
    // The byte argument keeps only the low part of the id, 15 for 9999; the full id goes beside
    // it.
    if (m_manager != nullptr)
        m_manager->SendAttack(reachClass, static_cast<uint8_t>(m_bossID), m_bossID, hitPos, playerCentre);
}

bool PveBoss::HitTestReach(CL_Vec2<float> playerCentre)
{
    if (!IsSetUp() || !IsExposed())
        return false;
    for (const CL_Rect<float>& box : m_hitBoxes) {
        // No touched point is needed here, only nearness to the box's centre, 6.4 tiles at most.
        if (box.GetCenter().Distance(playerCentre) <= kReachDistance) {
            Report(kReachClassReach, box.GetCenter(), playerCentre);
            return true;
        }
    }
    return false;
}

bool PveBoss::HitTestMelee(CL_Vec2<float> playerCentre, CL_Vec2<float> touched)
{
    if (!IsSetUp() || !IsExposed())
        return false;
    const float reach = 2.0f * GetWorldSession().GetPunchRangePixels();
    for (const CL_Rect<float>& box : m_hitBoxes) {
        if (box.Contains(touched) && box.GetCenter().Distance(playerCentre) <= reach) {
            Report(kReachClassMelee, box.GetCenter(), playerCentre);
            return true;
        }
    }
    return false;
}

bool PveBoss::HitTestRanged(CL_Vec2<float> playerCentre, CL_Vec2<float> touched)
{
    if (!IsSetUp() || !IsExposed() || m_world == nullptr)
        return false;
    const ILocalPlayer* player = GetLocalPlayerLink();
    const float stepX = (player != nullptr && player->IsFacingLeft()) ? -32.0f : 32.0f;
    for (const CL_Rect<float>& box : m_hitBoxes) {
        if (!box.Contains(touched) || touched.Distance(playerCentre) > kRangedReach ||
            std::fabs(touched.y - playerCentre.y) > kRangedHeight)
            continue;
        // Probes run along one row, 16 pixels above the player's centre, from the player's own
        // column to at most 160 pixels ahead.
        CL_Vec2<float> point(playerCentre.x, playerCentre.y - 16.0f);
        for (int32_t i = 0; i < kRangedTiles; ++i, point.x += stepX) {
            const Tile* tile = m_world->GetTileMap()->GetTileAtPixel(point);
            // Leaving the loop early counts as a clear way, so the hit is still reported below.
            if (tile == nullptr)
                break;
            const CL_Vec2<float> centre = tile->GetCenterPos();
            // Past the touched point, as seen from the player.
            if ((stepX > 0.0f && centre.x > touched.x) || (stepX < 0.0f && centre.x < touched.x))
                break;
            // A foreground tile blocks the attack unless its centre lies inside the hit box; a
            // blocked way ends the whole test, not just this box.
            if (tile->GetVisibleForeground() != 0 && !box.Contains(centre))
                return false;
        }
        Report(kReachClassRanged, touched, playerCentre);
        return true;
    }
    return false;
}
