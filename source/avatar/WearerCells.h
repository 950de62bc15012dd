// The wearers of one item in square cells, for the reactions to worn items: whether one of them
// stands near a point is answered from the nine cells around it, not by looking at every wearer, so
// a frame of reactions costs work in proportion to the crowd even when the whole crowd wears the
// item. The cells are filled once per update pass, at the positions the wearers have then; each
// cell is wider than the radius by what an avatar moves in a pass, and every candidate is measured
// where it stands when asked, so a wearer moved earlier in the pass is still found.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class NetAvatar;

class WearerCells {
public:
    // What an avatar can move within one update pass, in pixels: a few tiles.
    static constexpr float kPassMovement = 96.0f;

    WearerCells() = default;
    // The wearers that are not marked for removal (and, when `state` is given, whose animation state
    // is that now) at their centres, in cells for queries within `radius`. Wearers at a position
    // that is no number are left out: nothing is near them.
    WearerCells(const std::vector<const NetAvatar*>& wearers, std::optional<uint8_t> state, float radius);

    // Whether a kept wearer other than `self`, still unmarked and in the state, stands nearer than
    // the radius to `centre`; `visits` grows by the wearers looked at. A wearer that took the state
    // after the cells were filled is found from the next pass on.
    bool AnyNear(const NetAvatar* self, CL_Vec2<float> centre, size_t* visits) const;
    // The wearers looked at to fill the cells.
    size_t GetFillCost() const { return m_fillCost; }

private:
    // Not marked for removal, and in the state asked for if any.
    bool Counts(const NetAvatar* wearer) const;
    // The cell's key, or none for a position that is no number or beyond any world.
    std::optional<int64_t> CellOf(CL_Vec2<float> point) const;

    std::unordered_map<int64_t, std::vector<const NetAvatar*>> m_cells;
    std::optional<uint8_t> m_state;
    float m_radius = 0.0f;
    float m_cellSize = 1.0f;
    size_t m_fillCost = 0;
};
