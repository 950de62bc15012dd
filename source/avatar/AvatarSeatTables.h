// Per-seat-item corrections of where an avatar sits. The avatar code keeps two tables that differ
// on some items (the seat point of ComputeSeatPosition and the seat offset of GetSeatOffset); each
// row is one line of its table: the seat items, the x correction for each facing and the y one.
#pragma once

#include <cstdint>
#include <span>

struct SeatOffsetRow {
    std::span<const int32_t> items;
    float xFacingRight;
    float xFacingLeft;
    float y;
};

// ComputeSeatPosition and ApplySeatItemOffset (also the seat step of the per-frame update).
extern const std::span<const SeatOffsetRow> kSeatPositionCorrections;
// AvatarRenderData::GetSeatOffset.
extern const std::span<const SeatOffsetRow> kSeatOffsets;

// The first row of `table` that lists `item`, or null.
const SeatOffsetRow* FindSeatOffsetRow(std::span<const SeatOffsetRow> table, int32_t item);
