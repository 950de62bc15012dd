// The 56-byte binary game record that carries every game event that is not text, the payload of
// message type 4, optionally followed by extra data whose length the record gives. Fields are
// little-endian without padding; their names follow the avatar-state use of the record, and other
// packet types put their own values into the same slots.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "source/session/NetMessage.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

struct _ENetPeer;

// The first byte of the record: the kind of game event.
enum ZezuPacketType : uint8_t {
    ZEZU_AVATAR_STATE = 0,
    ZEZU_CALL_FUNCTION = 1,
    ZEZU_TILE_CHANGE = 3,
    ZEZU_WORLD_DATA = 4,
    ZEZU_TILE_UPDATE = 5,
    ZEZU_TILE_UPDATES = 6,
    ZEZU_TILE_ACTIVATE = 7,
    ZEZU_TILE_HIT = 8,
    ZEZU_INVENTORY = 9,
    ZEZU_ITEM_ACTIVATE = 10,
    ZEZU_OBJECT_COLLECT = 11,
    ZEZU_TREE_STATE = 12,
    ZEZU_INVENTORY_CHANGE = 13,
    ZEZU_OBJECT_CHANGE = 14,
    ZEZU_LOCK_AREA = 15,
    ZEZU_ITEM_DATABASE = 16,
    ZEZU_PARTICLE_EFFECT = 17,
    ZEZU_ACTIVITY_STATE = 18,
    ZEZU_ITEM_EFFECT = 19,
    ZEZU_CHARACTER_STATE = 20,
    ZEZU_PING_ANSWER = 21,
    ZEZU_PING = 22,
    ZEZU_TILE_TOUCH = 23,
    ZEZU_LEAVE_SERVER = 26,
    ZEZU_TEAM_JOIN = 27,
    ZEZU_GAME_MODE_EVENT = 28,
    ZEZU_AVATAR_WARP = 29,
    ZEZU_TILE_POINTING = 31,
    ZEZU_MECHANISM_EVENT = 32,
    ZEZU_PET_BATTLE = 33,
    ZEZU_WORLD_NPC = 34,
    ZEZU_ACTIVATED_TILES = 35,
    ZEZU_PARTICLE_EFFECT_V2 = 36,
    ZEZU_ITEM_LOCATOR = 37,
    ZEZU_TILE_HIGHLIGHT = 38,
    ZEZU_TRIBUTE_DATA = 39,
    ZEZU_QUICK_SLOT_ITEM = 40,
    ZEZU_PVE_NPC = 41,
    ZEZU_CARD_BATTLE = 42,
    ZEZU_PVE_HIT = 43,
    ZEZU_PVE_NPC_REPORT = 44,
    ZEZU_AVATAR_OPTIONS = 45,
    ZEZU_TILE_STEP = 46,
};

// Bits of `flags` this subsystem relies on; every other bit belongs to the avatar state.
inline constexpr uint32_t kZezuFlagSetPositionDirectly = 0x4;
inline constexpr uint32_t kZezuFlagExtraData = 0x8;
inline constexpr uint32_t kZezuFlagFacingLeft = 0x10;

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
static_assert(sizeof(ZezuUpdatePacket) == 56 && std::is_trivially_copyable_v<ZezuUpdatePacket>);
static_assert(offsetof(ZezuUpdatePacket, netID) == 4 && offsetof(ZezuUpdatePacket, valueF) == 16 &&
              offsetof(ZezuUpdatePacket, posX) == 24 && offsetof(ZezuUpdatePacket, valueF2) == 40 &&
              offsetof(ZezuUpdatePacket, extraDataLength) == 52);

inline constexpr size_t kZezuPacketSize = sizeof(ZezuUpdatePacket);
// The shortest message of type 4: the type word and the record.
inline constexpr size_t kZezuMessageMinimumSize = 4 + kZezuPacketSize;
// The largest record (without its extra data) SendPacketRaw sends.
inline constexpr uint32_t kMaxRawPacketSize = 1000000;

// Validates a received type-4 message of `length` bytes (type word included; the buffer must be
// 4-byte aligned): null when it is too short for the record, or for the extra data that flag 0x8
// announces. Without that flag the record's extraDataLength is set to 0 in the buffer. Bytes after
// the record and its extra data are allowed.
ZezuUpdatePacket* GetZezuUpdatePacket(uint8_t* message, size_t length);

// The extra data right behind the record when flag 0x8 is set, else null.
const uint8_t* GetExtraData(const ZezuUpdatePacket* packet);

// Sends a binary message: the type word, `size` bytes of `data` and, for type 4 with flag 0x8, the
// record's extraDataLength bytes of `extraData`. ENet packet flags apply over ENet only. A game
// message goes only where the server hears it (NetMessage.h).
void SendPacketRaw(uint32_t messageType, const void* data, uint32_t size, const uint8_t* extraData, _ENetPeer* peer,
                   uint32_t packetFlags, ServerMessageFrom from = ServerMessageFrom::kGame);

// A zeroed record of the given type.
ZezuUpdatePacket MakeZezuPacket(ZezuPacketType type);
// An NPC record the client sends (world NPCs and PvE NPCs share the layout): bytes 3, 2 and 1, the two
// points at +24 and +32, and the three integers at +40, +44 and +48; all else zero.
ZezuUpdatePacket MakeNpcActionRecord(ZezuPacketType type, uint8_t byte3, uint8_t byte2, uint8_t byte1,
                                     const CL_Vec2<float>& first, const CL_Vec2<float>& second, int32_t value40,
                                     int32_t value44, int32_t value48);
