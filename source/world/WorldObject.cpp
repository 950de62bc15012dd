// Dropped objects: their stored record, moves and fade; see WorldObject.h.
#include "world/WorldObject.h"

#include "world/WorldClock.h"

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

#include "engine/util/FieldMover.h"

#include <cmath>

namespace {

constexpr uint32_t kPickupLapseMs = 3000;
constexpr uint32_t kAppearMs = 630;
constexpr uint16_t kFallbackItem = 2;

}  // namespace

void WorldObject::Serialize(FieldMover& f)
{
    f.Value(itemID);
    f.Value(x);
    f.Value(y);
    f.Value(count);
    f.Value(flags);
    f.Value(objectID);
    // The checks below guard values that come in from data, so a write or a failed read ends here.
    if (f.IsWriting() || !f.Ok())
        return;
    if (itemID >= GetItemInfoManager()->GetItemCount())
        itemID = kFallbackItem;
    // A position that is no finite number would poison every rectangle test and drawing.
    if (!std::isfinite(x) || !std::isfinite(y))
        f.Fail();
}

// Clearing pickupTime matters because GetFadeFactor looks at it first: with a pickup mark still
// set, the appear animation started by dropTime would not show.
void WorldObject::SetPosition(float newX, float newY)
{
    x = newX;
    y = newY;
    pickupTime = 0;
    dropTime = GetWorldTick();
}

// Not a plain getter: once a pickup mark is older than 3000 ms, the call clears it and bit 0 of
// flags. Until then, with bit 0 set, the factor falls to 0 within one second, passing 0.75 at 250
// ms.
float WorldObject::GetFadeFactor()
{
    const uint32_t now = GetWorldTick();
    if (pickupTime != 0) {
        if (now - pickupTime > kPickupLapseMs) {
            flags &= static_cast<uint8_t>(~1u);
            pickupTime = 0;
            return 1.0f;
        }
        if ((flags & 1) == 0)
            return 0.995f;
        const float t = static_cast<float>(now - pickupTime) / 1000.0f;
        return t > 1.0f ? 0.0f : 1.0f - t;
    }
    if (dropTime != 0 && now - dropTime <= kAppearMs) {
        // Squared so that the growth starts slowly: 315 of 630 ms gives 0.5 and a factor of 0.25.
        const float t = static_cast<float>(now - dropTime) / static_cast<float>(kAppearMs);
        return t * t;
    }
    return 1.0f;
}
