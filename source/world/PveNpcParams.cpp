// The stored form of an NPC behaviour block; see PveNpcParams.h.
#include "world/PveNpcParams.h"

#include "engine/util/FieldMover.h"

namespace {

// A boolean carried as a u32: written as 0 or 1, read as true when not 0.
void BoolField(FieldMover& f, bool& value)
{
    // Starts from the current value, so writing stores 0 or 1 and nothing else.
    uint32_t word = value ? 1 : 0;
    f.Value(word);
    // A failed read leaves the bool as it was.
    if (f.Ok() && !f.IsWriting())
        value = word != 0;
}

// One u32 for x and one for y.
constexpr int64_t kWaypointBytes = 8;

}  // namespace

void PveNpcParams::Serialize(FieldMover& f)
{
    // The order of these calls is the stored layout for reading and writing alike, so moving one
    // shifts all that follow. m_shotFrame and m_waypointIndex are not stored.
    f.Value(m_vulnerable);
    f.Value(m_maxSpeed);
    f.Value(m_damage);
    f.Value(m_shotTileDamage);
    f.Value(m_chaseMode);
    BoolField(f, m_verticalPatrol);
    BoolField(f, m_gravity);
    f.Value(m_noRangedAttack);
    f.Value(m_accelTime);
    f.Value(m_shotLifetime);
    BoolField(f, m_shotHitsTiles);
    f.Value(m_shotSpeed);
    f.Value(m_shotAim);
    f.Value(m_aimAngle);
    BoolField(f, m_shootsWhenCalm);
    f.Value(m_attackInterval);
    f.Value(m_knockbackForce);
    f.Value(m_value18);
    f.Value(m_knockbackResist);
    BoolField(f, m_solid);
    f.Value(m_value21);
    f.Value(m_value22);
    f.Value(m_aimSpin);
    f.Value(m_value24);
    BoolField(f, m_walksOffEdges);

    uint32_t count = static_cast<uint32_t>(m_waypoints.size());
    f.Value(count);
    // Checked before the list is sized, so a false count cannot ask for a huge allocation: 3
    // waypoints need 24 bytes. A refused count leaves the old waypoints standing.
    if (!f.CountFits(count, kWaypointBytes))
        return;
    // Only a read resizes; when writing, this would wipe the waypoints about to be stored.
    if (!f.IsWriting())
        m_waypoints.assign(count, PveWaypoint{});
    for (PveWaypoint& point : m_waypoints) {
        f.Value(point.x);
        f.Value(point.y);
    }
}
