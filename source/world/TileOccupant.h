// The one item a producer tile (extra type 61) shows moving in it, as the tile drawing and the tile
// records read it. It is a view over the producer record, not stored on its own: the record's first
// two free values are the item and its weight, its two flag bytes and its produced count are the
// item's states, a new batch id starts the item again, and a paused producer glows.
#pragma once

#include "world/TileExtra.h"

#include <cstdint>
#include <optional>

struct TileOccupant {
    int32_t itemId = 0;
    int32_t weight = 0;
    uint8_t firstState = 0;
    // Set when the producer is full: the item floats up.
    uint8_t secondState = 0;
    int32_t stateValue = 0;
    // Changes when the server starts a new batch.
    int32_t changeValue = 0;
    uint8_t glow = 0;
};

// None unless the extra is of type 61 and has its producer record. Timed fields are as last advanced
// (TileExtra::GetTreeAge brings them up to date).
inline std::optional<TileOccupant> GetTileOccupant(const TileExtra& extra)
{
    if (extra.m_type != kExtraProducer || !extra.m_producer)
        return std::nullopt;
    const ProducerRecord& producer = *extra.m_producer;
    TileOccupant occupant;
    occupant.itemId = static_cast<int32_t>(producer.m_valueA);
    occupant.weight = static_cast<int32_t>(producer.m_valueB);
    occupant.firstState = producer.m_flagA;
    occupant.secondState = producer.m_full;
    occupant.stateValue = static_cast<int32_t>(producer.m_produced);
    occupant.changeValue = static_cast<int32_t>(producer.m_batchID);
    occupant.glow = producer.m_paused;
    return occupant;
}
