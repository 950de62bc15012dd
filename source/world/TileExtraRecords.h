// The sub-records a tile extra carries for a few kinds: a silkworm's needs, a producer's output, a
// slot's stored item and the entries of a robot's command list.
#pragma once

#include <cstdint>
#include <string>

struct SilkwormRecord {
    uint32_t m_food = 0;     // seconds of food left
    uint32_t m_water = 0;    // seconds of water left
    uint32_t m_colour = 0;   // the worm's colour word
    uint32_t m_illness = 0;  // seconds of illness; 0 = healthy

    friend bool operator==(const SilkwormRecord&, const SilkwormRecord&) = default;
};

struct ProducerRecord {
    uint32_t m_valueA = 0;
    uint32_t m_countdown = 0;  // rate units left before the next unit
    uint32_t m_valueB = 0;
    uint32_t m_valueC = 0;
    uint8_t m_flagA = 0;
    uint8_t m_full = 0;
    uint32_t m_produced = 0;
    uint32_t m_batchID = 0;
    uint32_t m_rate = 0;  // units per second; 0 = none
    uint32_t m_capacity = 0;
    uint8_t m_paused = 0;

    friend bool operator==(const ProducerRecord&, const ProducerRecord&) = default;
};

struct SlotRecord {
    uint32_t m_itemID = 0;
    uint32_t m_amount = 0;
    uint8_t m_byteA = 1;
    uint8_t m_byteB = 0;

    friend bool operator==(const SlotRecord&, const SlotRecord&) = default;
};

// One entry of a robot tile's command list: `m_valueC` names the command item.
struct TileExtraEntry {
    std::string m_text;
    uint32_t m_valueA = 0;
    uint32_t m_valueB = 0;
    uint32_t m_valueC = 0;
    uint8_t m_flag = 0;

    friend bool operator==(const TileExtraEntry&, const TileExtraEntry&) = default;
};
