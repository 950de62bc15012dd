// One world NPC's punch test; see WorldNpc.h.
#include "world/WorldNpc.h"

#include "world/ILocalPlayer.h"
#include "world/IWorldSession.h"
#include "world/WorldLinks.h"

#include "items/ItemPredicates.h"

#include "engine/core/CL_Rect.h"
#include "engine/util/FieldMover.h"

#include <algorithm>

namespace {

// Byte 3 of the hit report the client sends.
constexpr uint8_t kHitReportMessage = 8;

}  // namespace

bool WorldNpc::TryHit(CL_Vec2<float> point) const
{
    const ILocalPlayer& player = *GetLocalPlayerLink();
    // Ghosts other than kNpcSlobby can be hit only with both of these items worn together.
    const bool ghostWeapon = player.GetClothing(5) == 6086 && player.GetClothing(6) == 3714;
    const bool eligible = kind == kNpcCreature718 || kind == kNpcCreature7368 ||
                          (IsGhostNpcType(static_cast<int32_t>(kind)) && kind != kNpcSlobby && ghostWeapon);
    if (!eligible)
        return false;

    CL_Vec2<float> reported = point;
    // This punch reaches along the whole box between the player's top left corner and the point. A
    // side under 32 pixels grows by 16 each way: from y 100 to 104 becomes 84 to 120.
    if (kind == kNpcCreature7368 && player.GetPunchEffectId() == 177) {
        const CL_Rect<float> box = player.GetRect();
        const CL_Vec2<float> from(box.left, box.top);
        CL_Rect<float> reach(std::min(from.x, point.x), std::min(from.y, point.y), std::max(from.x, point.x),
                             std::max(from.y, point.y));
        if (reach.right - reach.left < 32.0f) {
            reach.left -= 16.0f;
            reach.right += 16.0f;
        }
        if (reach.bottom - reach.top < 32.0f) {
            reach.top -= 16.0f;
            reach.bottom += 16.0f;
        }
        if (!reach.Contains(pos))
            return false;
        // The report then names the NPC's own position, not the punched point.
        reported = pos;
    } else if (point.Distance(pos) >= 64.0f) {
        return false;
    }

    GetWorldSession().SendWorldNpcAction(kHitReportMessage, npcID, 0, reported, player.GetCenter(), 0, 0, 0);
    return true;
}

// The field order is the blob's layout: 2 single bytes, 4 floats of position and target, then 3
// four-byte values make 30. The accumulator and flip are not carried.
void WorldNpc::Serialize(FieldMover& f)
{
    // The kind is wider in memory than in the blob, so it passes through a byte and is stored back
    // only when reading.
    uint8_t kindByte = static_cast<uint8_t>(kind);
    f.Value(kindByte);
    if (!f.IsWriting())
        kind = kindByte;
    f.Value(npcID);
    f.Value(pos.x);
    f.Value(pos.y);
    f.Value(target.x);
    f.Value(target.y);
    f.Value(state);
    f.Value(timer);
    f.Value(speed);
}
