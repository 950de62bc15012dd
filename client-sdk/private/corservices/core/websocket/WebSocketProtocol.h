// The wire facts of the websocket protocol (RFC 6455) that the library's client relies on: frame opcodes, close
// codes, the largest control payload and the text the handshake's accept key is derived with.
#pragma once

#include <cstdint>

namespace corservices {

struct WebSocketOpcode {
    enum Enum : std::uint8_t {
        Continuation = 0x0,
        Text = 0x1,
        Binary = 0x2,
        Close = 0x8,
        Ping = 0x9,
        Pong = 0xA,
    };

    static bool isControl(std::uint8_t opcode) { return (opcode & 0x8) != 0; }
    // The six opcodes above; the others are reserved for extensions this client does not speak.
    static bool isKnown(std::uint8_t opcode);
};

struct WebSocketCloseCode {
    enum Enum : std::uint16_t {
        Normal = 1000,
        GoingAway = 1001,
        ProtocolError = 1002,
        UnsupportedData = 1003,
        // Never sent: a close frame without a code.
        NoStatus = 1005,
        // Never sent: the connection ended without a close frame.
        Abnormal = 1006,
        InvalidPayload = 1007,
        PolicyViolation = 1008,
        MessageTooBig = 1009,
        InternalError = 1011,
    };

    // Whether a peer may send `code` in a close frame.
    static bool isValidOnWire(std::uint16_t code);
};

struct WebSocketProtocol {
    static constexpr std::uint64_t kMaxControlPayload = 125;
    static constexpr const char* kAcceptGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
};

}  // namespace corservices
