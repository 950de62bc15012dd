// The game messages between client and server: a little-endian 32-bit message type followed by a
// payload, framed as one ENet packet ending in a 0 byte or, over TCP, as the bytes followed by the
// end marker "@.@!". Text payloads are lines of a key, a vertical bar and a value. This file holds
// the message types, the readers of a received message and the one sender of text messages; the
// binary record of type 4 is in ZezuUpdatePacket.h. Game thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct _ENetPeer;

enum NetMessageType : uint32_t {
    NET_MESSAGE_UNKNOWN = 0,
    NET_MESSAGE_HELLO = 1,
    NET_MESSAGE_TEXT = 2,
    NET_MESSAGE_GAME_TEXT = 3,
    NET_MESSAGE_ZEZU_PACKET = 4,
    NET_MESSAGE_VARIANT_TEXT = 5,
    NET_MESSAGE_TRACKING = 6,
    NET_MESSAGE_CLIENT_LOG_REQUEST = 7,
};

// The four bytes that end a message on the TCP stream.
inline constexpr char kTcpEndMarker[] = "@.@!";
inline constexpr size_t kTcpEndMarkerSize = 4;
inline constexpr size_t kMessageTypeSize = 4;

// A message: the type word followed by the parts' bytes, with room for the transport's ending.
std::vector<uint8_t> BuildMessage(uint32_t type, std::initializer_list<std::string_view> parts);

// The type word of a received message; a message shorter than 4 bytes is logged ("Bad packet
// length, ignoring message") and gives 0.
uint32_t GetMessageType(const uint8_t* message, size_t length);

// The text of a received text message: the bytes after the type word up to the message's last byte,
// which is the terminator's place whatever it holds; the text also ends at an earlier 0 byte.
std::string GetMessageText(const uint8_t* message, size_t length);

// Who a message to the server is from. The game's (actions, chat lines, dialog answers, the world's
// records) reach the server only where the session's place says it hears them (SessionPlace.h), and
// are dropped with a log line otherwise; the session's own (the login, the logon's asks, the
// farewells) go whenever.
enum class ServerMessageFrom : uint8_t { kGame, kSession };

// Whether the game's messages reach the server now; true without a game logic.
bool ServerHearsGameMessages();
// Whether a message `from` goes now; a game message that does not is logged at a limited rate.
bool ServerMessageGoes(ServerMessageFrom from, uint32_t type);

// Sends a text message of `type` (2 or 3) to `peer`, or over the TCP stream in TCP mode. Without a
// connection nothing is sent.
void SendPacket(uint32_t type, const std::string& text, _ENetPeer* peer,
                ServerMessageFrom from = ServerMessageFrom::kGame);

// The transport step shared by the senders: `message` (type word and payload) goes out as one ENet
// packet with a 0 byte appended, with ENet's `packetFlags`, on channel 0 of `peer`; in TCP mode as
// the message followed by the end marker. Nothing is sent without a connection. False when it did
// not go out; a send the standing connection refused (ENet would not queue it, or the TCP stream did
// not take it whole) has ended that connection as a lost one, so whatever waited for an answer to
// it ends with it and is asked again by the session that reconnects.
[[nodiscard]] bool SendMessageBytes(std::vector<uint8_t> message, _ENetPeer* peer, uint32_t packetFlags);
