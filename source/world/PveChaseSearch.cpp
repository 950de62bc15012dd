// The kept path search of a chasing PvE character; see PveChaseSearch.h.
#include "world/PveChaseSearch.h"

#include <vector>

// Tells whether a chaser can get to its target and which tile comes next, searching only when no
// kept answer serves. Update tries the answer for the same tiles first, then whether an exhausted
// failed search still holds, and only then calls FindPath. NextTile reads what that Update left
// behind.
bool PveChaseSearch::StillOutOfReach(const WorldTileMap& map, const Tile& own, const Tile& goal) const
{
    return !m_found && m_reach.complete && m_reach.Reached(own) && !m_reach.Reached(goal) && m_reach.StillHolds(map);
}

void PveChaseSearch::Keep(const WorldTileMap& map, const Tile& own, const Tile& goal, bool walking, uint32_t now)
{
    m_map = &map;
    m_own = own.m_index;
    m_goal = goal.m_index;
    m_walking = walking;
    m_keptSince = now;
}

bool PveChaseSearch::Update(WorldTileMap& map, Tile* own, Tile* goal, bool walking, uint32_t now)
{
    const bool sameSearch = m_map == &map && m_walking == walking;
    if (sameSearch && m_own == own->m_index && m_goal == goal->m_index && now - m_keptSince < kKeptMs)
        return m_found;
    // Confirming the failure restarts its kKeptMs; m_found is still false and m_next still -1 from
    // the failed search.
    if (sameSearch && StillOutOfReach(map, *own, *goal)) {
        Keep(map, *own, *goal, walking, now);
        return false;
    }
    Keep(map, *own, *goal, walking, now);
    m_next = -1;
    std::vector<Tile*> first;
    std::vector<Tile*> path;
    // An empty path counts as found only when the character already stands on the goal, which
    // leaves m_next at -1.
    m_found = map.FindPath(own, goal, &first, &path, walking, false, &m_reach) && (!path.empty() || own == goal);
    if (!m_found)
        return false;
    // The path runs from the goal back to the first step after the start.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (*it != own) {
            m_next = (*it)->m_index;
            break;
        }
    }
    return true;
}

const Tile* PveChaseSearch::NextTile(WorldTileMap& map) const
{
    return m_next >= 0 ? map.GetTileByIndex(m_next) : nullptr;
}
