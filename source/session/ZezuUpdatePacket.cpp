// Validation and sending of zezu update packets.
#include "source/session/ZezuUpdatePacket.h"

#include "engine/core/Log.h"
#include "source/App.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"

#include <enet/enet.h>

#include <cstring>
#include <string_view>

namespace {

// Console notes about extended data, only in TCP mode with TCP logging on.
void PostTcpLogNote(const char* text)
{
    App* app = GetExistingApp();
    ENetClient* connection = app ? app->GetENetClient() : nullptr;
    if (!connection || !connection->tcpMode || !connection->tcpLog)
        return;
    if (GameLogicComponent* gameLogic = app->GetGameLogic())
        gameLogic->PostConsoleMessage(text, 0);
}

}  // namespace

// The result points into `message`, behind its type word, and lives as long as that buffer. A
// 64-byte message with flag 0x8 passes with up to 4 announced bytes, since 60 + 4 = 64, and is
// refused with 5.
ZezuUpdatePacket* GetZezuUpdatePacket(uint8_t* message, size_t length)
{
    if (length < kZezuMessageMinimumSize)
        return nullptr;
    auto* packet = reinterpret_cast<ZezuUpdatePacket*>(message + kMessageTypeSize);
    if ((packet->flags & kZezuFlagExtraData) == 0) {
        // Overwrites what the sender wrote, so later readers of the field see no extra data that
        // the flag does not announce.
        packet->extraDataLength = 0;
        return packet;
    }
    PostTcpLogNote("TCP packet has extended data");
    // 64-bit sum: a length near 2^32 must not wrap past the check.
    if (uint64_t{length} < uint64_t{packet->extraDataLength} + kZezuMessageMinimumSize) {
        PostTcpLogNote("TCP extended data error!");
        LogMessage("Packet too small for extended packet to be valid");
        LogMessage("Sizeof float is %d.  ZezuUpdatePacket size: %d", static_cast<int>(sizeof(float)),
                   static_cast<int>(kZezuPacketSize));
        return nullptr;
    }
    return packet;
}

const uint8_t* GetExtraData(const ZezuUpdatePacket* packet)
{
    if ((packet->flags & kZezuFlagExtraData) == 0)
        return nullptr;
    // Computed from the record's own address, so the record must still lie in its message buffer;
    // a copy of it has nothing behind it.
    return reinterpret_cast<const uint8_t*>(packet) + kZezuPacketSize;
}

void SendPacketRaw(uint32_t messageType, const void* data, uint32_t size, const uint8_t* extraData, ENetPeer* peer,
                   uint32_t packetFlags, ServerMessageFrom from)
{
    if (!ServerMessageGoes(from, messageType))
        return;
    App* app = GetExistingApp();
    ENetClient* connection = app ? app->GetENetClient() : nullptr;
    const bool tcpMode = connection && connection->tcpMode;
    // TCP mode sends without a peer, while ENet has nowhere to send without one.
    if (!tcpMode && !peer)
        return;
    // Bounds `size` alone: exactly 1000000 bytes still pass, and extra data is not counted.
    if (size > kMaxRawPacketSize) {
        LogError("Huge Packet Size %d", static_cast<int>(size));
        return;
    }
    // Stays empty unless a whole type-4 record with flag 0x8 comes with a buffer. The length is
    // the record's own, so `extraData` must hold at least that many bytes.
    std::string_view extra;
    if (messageType == NET_MESSAGE_ZEZU_PACKET && size >= kZezuPacketSize && extraData) {
        ZezuUpdatePacket record;
        // Copied out because `data` promises no alignment for reading the fields in place.
        std::memcpy(&record, data, kZezuPacketSize);
        if ((record.flags & kZezuFlagExtraData) != 0)
            extra = std::string_view(reinterpret_cast<const char*>(extraData), record.extraDataLength);
    }
    // A refusal has ended the connection, whose session asks again what waited for an answer.
    (void)SendMessageBytes(BuildMessage(messageType, {std::string_view(static_cast<const char*>(data), size), extra}),
                           peer, packetFlags);
}

ZezuUpdatePacket MakeZezuPacket(ZezuPacketType type)
{
    ZezuUpdatePacket packet{};
    packet.packetType = type;
    return packet;
}

ZezuUpdatePacket MakeNpcActionRecord(ZezuPacketType type, uint8_t byte3, uint8_t byte2, uint8_t byte1,
                                     const CL_Vec2<float>& first, const CL_Vec2<float>& second, int32_t value40,
                                     int32_t value44, int32_t value48)
{
    ZezuUpdatePacket packet = MakeZezuPacket(type);
    packet.byte3 = byte3;
    packet.byte2 = byte2;
    packet.byte1 = byte1;
    packet.posX = first.x;
    packet.posY = first.y;
    packet.speedX = second.x;
    packet.speedY = second.y;
    // +40 carries an integer here, in the float slot's bits.
    static_assert(sizeof(packet.valueF2) == sizeof(value40));
    // Copies bits instead of converting: the integer 1 is stored as 0x00000001, where an
    // assignment would store 1.0f, which is 0x3F800000.
    std::memcpy(&packet.valueF2, &value40, sizeof(value40));
    packet.tileX = value44;
    packet.tileY = value48;
    return packet;
}
