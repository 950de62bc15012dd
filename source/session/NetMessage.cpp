// Reading received game messages and sending text messages over ENet or the TCP stream.
#include "source/session/NetMessage.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/util/LittleEndian.h"
#include "source/App.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"

#include <enet/enet.h>

#include <algorithm>

namespace {

ENetClient* GetConnection()
{
    App* app = GetExistingApp();
    return app ? app->GetENetClient() : nullptr;
}

}  // namespace

bool ServerHearsGameMessages()
{
    // Without a game logic there is no session place to ask, so the answer is true and messages
    // are not held back.
    GameLogicComponent* logic = GetGameLogic();
    return !logic || logic->GetSessionPlace().HearsGameMessages();
}

bool ServerMessageGoes(ServerMessageFrom from, uint32_t type)
{
    // A session message passes before the place is consulted, so the login and farewells go even
    // while game messages are held.
    if (from == ServerMessageFrom::kSession || ServerHearsGameMessages())
        return true;
    // Static, so the limiter's record lasts from one call to the next; a fresh one per call could
    // not limit the rate.
    static ServerLogLimiter held{"Game messages the server does not hear"};
    if (held.Allow(type, GetTick(TIMER_SYSTEM)))
        LogMessage("A message of type %u is not sent: the server has not let the player in, or a move waits for "
                   "its world",
                   static_cast<unsigned>(type));
    return false;
}

std::vector<uint8_t> BuildMessage(uint32_t type, std::initializer_list<std::string_view> parts)
{
    size_t size = kMessageTypeSize;
    for (std::string_view part : parts)
        size += part.size();
    std::vector<uint8_t> message(size);
    // Room for the longer of the two endings, so SendMessageBytes can append either without
    // reallocating when the vector is moved into it. Type 2 with the text "a|b" has size 7 and
    // capacity of at least 11.
    message.reserve(size + kTcpEndMarkerSize);
    WriteU32LE(message.data(), type);
    size_t offset = kMessageTypeSize;
    for (std::string_view part : parts) {
        std::copy(part.begin(), part.end(), message.begin() + static_cast<std::ptrdiff_t>(offset));
        offset += part.size();
    }
    return message;
}

uint32_t GetMessageType(const uint8_t* message, size_t length)
{
    if (length < kMessageTypeSize) {
        LogMessage("Bad packet length, ignoring message");
        return NET_MESSAGE_UNKNOWN;
    }
    return ReadU32LE(message);
}

std::string GetMessageText(const uint8_t* message, size_t length)
{
    // The last byte is the terminator's place; a message of just the type word holds no text.
    if (length <= kMessageTypeSize)
        return {};
    // For 8 bytes the text is at most bytes 4 to 6; for 5 bytes begin equals end and the text is
    // empty.
    const uint8_t* begin = message + kMessageTypeSize;
    const uint8_t* end = message + length - 1;
    return std::string(begin, std::find(begin, end, uint8_t{0}));
}

bool SendMessageBytes(std::vector<uint8_t> message, ENetPeer* peer, uint32_t packetFlags)
{
    ENetClient* connection = GetConnection();
    // TCP mode is tested before the peer, which it ignores, so a null peer still sends there.
    if (connection && connection->tcpMode) {
        message.insert(message.end(), kTcpEndMarker, kTcpEndMarker + kTcpEndMarkerSize);
        return connection->SendTcp(message.data(), message.size());
    }
    if (!peer)
        return false;
    message.push_back(0);
    ENetPacket* packet = enet_packet_create(message.data(), message.size(), packetFlags);
    // ENet owns the packet once it is queued. After a refusal it is still the caller's and must be
    // destroyed here.
    if (packet && enet_peer_send(peer, 0, packet) == 0)
        return true;
    if (packet)
        enet_packet_destroy(packet);
    // A failed packet creation also ends up here. Only the session's own peer ends the connection;
    // for another peer the caller just gets false.
    if (connection && peer == connection->peer)
        connection->OnSendRefused();
    return false;
}

void SendPacket(uint32_t type, const std::string& text, ENetPeer* peer, ServerMessageFrom from)
{
    if (!ServerMessageGoes(from, type))
        return;
    // A refusal has ended the connection, whose session asks again what waited for an answer.
    (void)SendMessageBytes(BuildMessage(type, {text}), peer, ENET_PACKET_FLAG_RELIABLE);
}
