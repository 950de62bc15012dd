// The 56-byte binary game record that carries every game event that is not text, optionally
// followed by extra data whose length the record gives, and the record types the world model reads
// and sends. The game session validates received records before anything reads them: a record
// with flag 0x8 arrives only when its extra data is really there, and one without it has its
// extra-data length forced to 0.
#pragma once

#include <cstdint>
#include <type_traits>

// A plain record: value-initialise it (`ZezuUpdatePacket record{};`) to start from zeros.
struct ZezuUpdatePacket {
    uint8_t packetType;
    uint8_t byte1;
    uint8_t byte2;
    uint8_t byte3;
    int32_t netID;
    int32_t targetNetID;
    uint32_t flags;
    float valueF;
    int32_t value;
    float posX;
    float posY;
    float speedX;
    float speedY;
    float valueF2;
    int32_t tileX;
    int32_t tileY;
    uint32_t extraDataLength;
};
static_assert(sizeof(ZezuUpdatePacket) == 56 && std::is_trivially_copyable_v<ZezuUpdatePacket>,
              "the record is 56 bytes without padding, moved as bytes");

// Flag bit of `flags`: extra data follows the record.
inline constexpr uint32_t kZezuFlagExtraData = 0x8;
// Flag bit of `flags`: the avatar faces left (a tile change: the item is placed mirrored).
inline constexpr uint32_t kZezuFlagFacingLeft = 0x10;

enum ZezuPacketType : uint8_t {
    ZEZU_TILE_CHANGE = 3,
    ZEZU_WORLD_DATA = 4,
    ZEZU_TILE_HIT = 8,
    ZEZU_TREE_STATE = 12,
    ZEZU_OBJECT_CHANGE = 14,
    ZEZU_LOCK_AREA = 15,
    ZEZU_WORLD_NPC = 34,
    ZEZU_PVE_NPC = 41,
    ZEZU_PVE_HIT = 43,
    ZEZU_PVE_NPC_REPORT = 44,
};

// The bytes right behind the record when flag 0x8 is set, else null. The record must lie in the
// received message, as validated records do.
inline const uint8_t* GetExtraData(const ZezuUpdatePacket* packet)
{
    if ((packet->flags & kZezuFlagExtraData) == 0)
        return nullptr;
    return reinterpret_cast<const uint8_t*>(packet) + sizeof(ZezuUpdatePacket);
}
