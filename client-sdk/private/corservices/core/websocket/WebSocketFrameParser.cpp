// A byte-at-a-time header collector and a payload copier: every frame is checked as soon as its header is whole,
// before any of its payload is kept.
#include "corservices/core/websocket/WebSocketFrameParser.h"

#include "corservices/core/types/Utf8Validation.h"
#include "corservices/core/websocket/WebSocketBufferPool.h"
#include "corservices/core/websocket/WebSocketProtocol.h"

#include <algorithm>
#include <utility>

namespace corservices {

// The pool may be null: startFrame() then leaves the message buffer to ordinary growth.
WebSocketFrameParser::WebSocketFrameParser(std::uint64_t maxMessageSize, WebSocketBufferPool* pool)
    : m_maxMessageSize(maxMessageSize),
      m_pool(pool),
      m_header(),
      m_headerBytes(0),
      m_inPayload(false),
      m_payloadLeft(0),
      m_inMessage(false),
      m_messageKind(WebSocketFrame::Binary),
      m_over(false)
{
}

// All progress is kept in members, so a header, a payload or a message may be split between calls
// at any byte. Events are appended to what the caller passes; after a Close or a Failure further
// input is ignored.
void WebSocketFrameParser::feed(const unsigned char* data, std::size_t size, Vector<Event>& events)
{
    std::size_t at = 0;
    // The second condition finishes frames without payload. When the input ends with the header of
    // an empty ping, `at` equals `size`, yet one more round with a piece of 0 bytes is needed to
    // report it.
    while (!m_over && (at < size || (m_inPayload && m_payloadLeft == 0))) {
        if (!m_inPayload) {
            m_header[m_headerBytes++] = data[at++];
            // Reads the collected bytes from the start again after each new one; the count goes
            // back to 0 only in startFrame().
            const HYBIHeader::ReadResult read = HYBIHeader::readHeader(m_header, m_headerBytes, m_frame);
            if (read == HYBIHeader::ReadResult::NeedMore)
                continue;
            if (read == HYBIHeader::ReadResult::Malformed) {
                fail(WebSocketCloseCode::ProtocolError, events);
                return;
            }
            // 0 means accepted. The test comes before startFrame(), so a length over the limit
            // never leads to a reservation.
            if (const std::uint16_t code = checkHeader()) {
                fail(code, events);
                return;
            }
            startFrame();
            continue;
        }
        // With 100 payload bytes left and 30 in the input, 30 are taken now and 70 wait for the
        // next call.
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(m_payloadLeft, size - at));
        if (!takePayload(data + at, piece)) {
            fail(WebSocketCloseCode::InvalidPayload, events);
            return;
        }
        at += piece;
        m_payloadLeft -= piece;
        if (m_payloadLeft == 0) {
            m_inPayload = false;
            finishFrame(events);
        }
    }
}

void WebSocketFrameParser::startFrame()
{
    m_headerBytes = 0;
    m_inPayload = true;
    m_payloadLeft = m_frame.payloadLength;
    // Control frames can arrive between the fragments of a message, so they have a buffer of their
    // own and leave the message's state untouched.
    if (WebSocketOpcode::isControl(m_frame.opcode)) {
        m_control.clear();
        m_control.reserve(static_cast<std::size_t>(m_payloadLeft));
        return;
    }
    // A continuation skips this and keeps the kind and the text check of the message's first
    // frame.
    if (m_frame.opcode != WebSocketOpcode::Continuation) {
        m_inMessage = true;
        m_messageKind = m_frame.opcode == WebSocketOpcode::Text ? WebSocketFrame::Text : WebSocketFrame::Binary;
        m_textCheck = Utf8Validator();
        if (m_pool && m_message.capacity() == 0)
            m_message = m_pool->take(static_cast<std::size_t>(m_payloadLeft));
    }
    // The length was checked against the limit. Growing at least twofold (up to the limit) keeps a message of many
    // small fragments from being copied again for each of them.
    const std::uint64_t needed = m_message.size() + m_payloadLeft;
    if (needed > m_message.capacity()) {
        // With 1000 bytes filling a capacity of 1000, a 10-byte fragment needs 1010, and 2000 are
        // reserved if the limit allows.
        const std::uint64_t doubled = std::min<std::uint64_t>(2 * std::uint64_t(m_message.capacity()), m_maxMessageSize);
        m_message.reserve(static_cast<std::size_t>(std::max(needed, doubled)));
    }
}

// False only for text that is not valid UTF-8. Control payloads pass unchecked here; the reason in
// a Close is checked in finishFrame().
bool WebSocketFrameParser::takePayload(const unsigned char* bytes, std::size_t size)
{
    if (WebSocketOpcode::isControl(m_frame.opcode)) {
        m_control.insert(m_control.end(), bytes, bytes + size);
        return true;
    }
    m_message.insert(m_message.end(), bytes, bytes + size);
    // Text is checked as it arrives: a bad fragment ends the connection before the rest of the message is awaited.
    return m_messageKind != WebSocketFrame::Text || m_textCheck.feed(bytes, size);
}

std::uint16_t WebSocketFrameParser::checkHeader() const
{
    const std::uint8_t opcode = m_frame.opcode;
    // A server must not mask its frames, and reserved bits are refused whatever the opcode.
    if (m_frame.reserved != 0 || m_frame.masked || !WebSocketOpcode::isKnown(opcode))
        return WebSocketCloseCode::ProtocolError;
    if (WebSocketOpcode::isControl(opcode))
        return m_frame.fin && m_frame.payloadLength <= WebSocketProtocol::kMaxControlPayload
                   ? 0
                   : WebSocketCloseCode::ProtocolError;
    // Refuses both mismatches: a continuation with no message open, and a new Text or Binary frame
    // while one is still open.
    if ((opcode == WebSocketOpcode::Continuation) != m_inMessage)
        return WebSocketCloseCode::ProtocolError;
    const std::uint64_t joined = opcode == WebSocketOpcode::Continuation ? m_message.size() : 0;
    // Subtracting avoids the overflow that adding a huge 64-bit length could cause, and `joined`
    // never exceeds the limit, as each earlier fragment passed this test. With a limit of 1000 and
    // 900 joined, 100 more pass and 101 do not.
    if (m_frame.payloadLength > m_maxMessageSize - joined)
        return WebSocketCloseCode::MessageTooBig;
    return 0;
}

void WebSocketFrameParser::finishFrame(Vector<Event>& events)
{
    const std::uint8_t opcode = m_frame.opcode;
    if (WebSocketOpcode::isControl(opcode)) {
        Event event;
        if (opcode == WebSocketOpcode::Close) {
            event.kind = Event::Close;
            event.closeCode = WebSocketCloseCode::NoStatus;
            // A close payload is either empty, which leaves NoStatus, or starts with a two-byte
            // code; a single byte is neither.
            if (m_control.size() == 1) {
                fail(WebSocketCloseCode::ProtocolError, events);
                return;
            }
            if (m_control.size() >= 2) {
                // The high byte comes first: 0x03 and 0xE8 give 1000.
                const auto code = static_cast<std::uint16_t>((m_control[0] << 8) | m_control[1]);
                if (!WebSocketCloseCode::isValidOnWire(code)) {
                    fail(WebSocketCloseCode::ProtocolError, events);
                    return;
                }
                if (!isValidUtf8(m_control.data() + 2, m_control.size() - 2)) {
                    fail(WebSocketCloseCode::InvalidPayload, events);
                    return;
                }
                event.closeCode = code;
            }
            m_over = true;
        } else {
            event.kind = opcode == WebSocketOpcode::Ping ? Event::Ping : Event::Pong;
        }
        event.payload = std::move(m_control);
        m_control = Vector<unsigned char>();
        events.push_back(std::move(event));
        return;
    }
    if (!m_frame.fin)
        return;
    // A character split between fragments is valid so far, so only at the final frame does an
    // unfinished one show as an error.
    if (m_messageKind == WebSocketFrame::Text && !m_textCheck.isComplete()) {
        fail(WebSocketCloseCode::InvalidPayload, events);
        return;
    }
    Event event;
    event.kind = Event::Message;
    event.messageKind = m_messageKind;
    event.payload = std::move(m_message);
    // The fresh vector has no capacity, which is what makes startFrame() ask the pool again for
    // the next message.
    m_message = Vector<unsigned char>();
    m_inMessage = false;
    events.push_back(std::move(event));
}

// Events already in the list stay ahead of the Failure, but a message still being joined is not
// delivered.
void WebSocketFrameParser::fail(std::uint16_t closeCode, Vector<Event>& events)
{
    Event event;
    event.kind = Event::Failure;
    event.closeCode = closeCode;
    events.push_back(std::move(event));
    m_over = true;
}

}  // namespace corservices

