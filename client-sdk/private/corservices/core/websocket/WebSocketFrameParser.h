// Turns the bytes a server sends into what they mean to the client: whole messages (fragments joined), pings, pongs
// and the server's close. The bytes are outside data: a frame that breaks the protocol (a masked server frame, a
// reserved bit or opcode, a fragmented or oversized control frame, a continuation out of place), a message over the
// size limit or a text message that is not UTF-8 (found at its first bad fragment) ends the parse with the close
// code to answer it with. Nothing is allocated beyond the limit, whatever a length field claims.
#pragma once

#include "corservices/core/types/Utf8Validation.h"
#include "corservices/core/websocket/HYBIHeader.h"
#include "corservices/core/websocket/WebSocketFrame.h"

#include <corservices/core/containers/Vector.h>

#include <cstddef>
#include <cstdint>

namespace corservices {

class WebSocketBufferPool;

class WebSocketFrameParser {
public:
    struct Event {
        enum Kind {
            // A whole message: `messageKind` and its bytes.
            Message,
            Ping,
            Pong,
            // The server's close: its code (1005 when it gave none).
            Close,
            // The bytes broke the protocol: answer with `closeCode`.
            Failure,
        };

        Kind kind = Message;
        WebSocketFrame::Enum messageKind = WebSocketFrame::Binary;
        Vector<unsigned char> payload;
        std::uint16_t closeCode = 0;
    };

    // Large messages are received into storage from `pool` when one is given (it must outlive the parser).
    explicit WebSocketFrameParser(std::uint64_t maxMessageSize, WebSocketBufferPool* pool = nullptr);

    // Reads `size` bytes and appends what they complete to `events`. After a Close or a Failure the parse is over
    // and later bytes are ignored.
    void feed(const unsigned char* data, std::size_t size, Vector<Event>& events);
    bool isOver() const { return m_over; }

private:
    // Checks a complete header; 0 when the frame may be read, else the close code.
    std::uint16_t checkHeader() const;
    // A checked header is whole: the payload comes next.
    void startFrame();
    // Keeps payload bytes; false when they break the text of a text message.
    bool takePayload(const unsigned char* bytes, std::size_t size);
    // The frame's payload is complete.
    void finishFrame(Vector<Event>& events);
    void fail(std::uint16_t closeCode, Vector<Event>& events);

    const std::uint64_t m_maxMessageSize;
    WebSocketBufferPool* const m_pool;
    unsigned char m_header[HYBIHeader::kMaxHeaderSize];
    std::uint32_t m_headerBytes;
    bool m_inPayload;
    HYBIHeader::Fields m_frame;
    std::uint64_t m_payloadLeft;
    // The message being joined from its fragments, and its kind; none between messages.
    bool m_inMessage;
    WebSocketFrame::Enum m_messageKind;
    Vector<unsigned char> m_message;
    Utf8Validator m_textCheck;
    Vector<unsigned char> m_control;
    bool m_over;
};

}  // namespace corservices
