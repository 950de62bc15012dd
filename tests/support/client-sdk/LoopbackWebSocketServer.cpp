// The upgrade, the scripted session, then a reader that answers pings and closes and sends what is pushed until the
// connection ends.
#include "tests/support/client-sdk/LoopbackWebSocketServer.h"

#include "tests/support/client-sdk/SocketStream.h"

#include <openssl/evp.h>
#include <openssl/sha.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>

namespace cstest {

namespace {

// Takes a client's HTTP upgrade request, answers it as scripted, then speaks websocket frames with
// the client on the connection's own thread. The listener hands each connection to serve(), which
// records the request and replies; only an accepted upgrade goes on to runAccepted(), where the
// session script runs first and the reading loop after it. Test threads and connection threads
// meet in the fields under m_mutex: tests set scripts, push texts and count up drops there, and
// connections copy them out and add what they received. Nothing wakes a connection for a push or a
// drop: its loop looks for them between two short reads.
constexpr std::size_t kMaxClientPayload = 64 * 1024 * 1024;
// How long a connection's reader waits for the client's next frame before it sends what the test pushed or drops the
// connection as the test asked: every notice and every lost connection a test makes waits this long for the reader
// at most, and the walks that tell and drop by the hundred spent a fifth of their time in those waits at 50 ms.
constexpr auto kIdleRead = std::chrono::milliseconds(2);

// Finds the token as a substring of the lower-cased value, so a list such as "keep-alive, Upgrade"
// holds "upgrade". The characters go through unsigned char because std::tolower is undefined for
// negative values.
bool containsTokenNoCase(const std::string& value, const std::string& token)
{
    std::string lower = value;
    std::string wanted = token;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::transform(wanted.begin(), wanted.end(), wanted.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find(wanted) != std::string::npos;
}

bool isValidUpgrade(const ReceivedRequest& request)
{
    const std::string key = request.header("Sec-WebSocket-Key");
    unsigned char decoded[32];
    // The length test comes first and keeps the decoded bytes within the buffer. EVP_DecodeBlock
    // counts padding as zero bytes, so a 16-byte key, written as 22 characters and "==", gives 24
    // / 4 * 3 = 18 and not 16.
    const bool keyOk = key.size() == 24 && EVP_DecodeBlock(decoded, reinterpret_cast<const unsigned char*>(key.data()),
                                                           static_cast<int>(key.size())) == 18;
    return request.method == "GET" && keyOk && request.header("Sec-WebSocket-Version") == "13" &&
           containsTokenNoCase(request.header("Upgrade"), "websocket") &&
           containsTokenNoCase(request.header("Connection"), "upgrade") && request.hasHeader("Host");
}

}  // namespace

// Reads the first two payload bytes with the high one first: 0x03 0xE8 gives 1000. What follows
// them is the reason text and is ignored here.
std::uint16_t ClientFrame::closeCode() const
{
    if (payload.size() < 2)
        return 1005;
    return static_cast<std::uint16_t>((static_cast<unsigned char>(payload[0]) << 8) |
                                      static_cast<unsigned char>(payload[1]));
}

std::string websocketAcceptKey(const std::string& key)
{
    const std::string text = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    unsigned char encoded[64];
    // The 20 digest bytes become 28 characters. EVP_EncodeBlock also writes a closing NUL that its
    // result does not count, so the text is built from the length.
    const int length = EVP_EncodeBlock(encoded, digest, SHA_DIGEST_LENGTH);
    return std::string(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(length));
}

// Builds the header in the shortest length form that fits: "hi" as a final text frame is 0x81 0x02
// and the two letters. The opcode is cut to its four low bits, while `firstByteBits` go in
// unchecked, so that tests can make frames the protocol forbids.
std::string websocketFrameBytes(int opcode, const std::string& payload, bool fin, unsigned char firstByteBits,
                               bool masked)
{
    std::string bytes;
    bytes += char((fin ? 0x80 : 0) | firstByteBits | (opcode & 0x0F));
    const unsigned char maskBit = masked ? 0x80 : 0;
    if (payload.size() < 126) {
        bytes += char(maskBit | payload.size());
    } else if (payload.size() <= 0xFFFF) {
        // The marker 126 announces a two-byte length, high byte first: 300 bytes give 126, 0x01,
        // 0x2C.
        bytes += char(maskBit | 126);
        bytes += char(payload.size() >> 8);
        bytes += char(payload.size() & 0xFF);
    } else {
        // The marker 127 announces an eight-byte length, again high byte first.
        bytes += char(maskBit | 127);
        for (int shift = 56; shift >= 0; shift -= 8)
            bytes += char((static_cast<std::uint64_t>(payload.size()) >> shift) & 0xFF);
    }
    if (!masked)
        return bytes + payload;
    const unsigned char key[4] = {0x12, 0x34, 0x56, 0x78};
    bytes.append(reinterpret_cast<const char*>(key), 4);
    for (std::size_t i = 0; i < payload.size(); ++i)
        bytes += char(payload[i] ^ key[i & 3]);
    return bytes;
}

// `pending` holds what was read beyond the upgrade request: a client's first frame may arrive
// together with it and would be lost otherwise.
WebSocketPeer::WebSocketPeer(SocketStream& stream, std::string pending, LoopbackWebSocketServer& server)
    : m_stream(stream), m_pending(std::move(pending)), m_server(server), m_dropped(false), m_ended(false)
{
}

bool WebSocketPeer::sendFrame(int opcode, const std::string& payload, bool fin, unsigned char firstByteBits, bool masked)
{
    return sendRaw(websocketFrameBytes(opcode, payload, fin, firstByteBits, masked));
}

bool WebSocketPeer::sendClose(std::uint16_t code)
{
    const std::string payload{char(code >> 8), char(code & 0xFF)};
    return sendFrame(0x8, payload);
}

// The other send methods end up here, so after drop() each of them that has bytes to send returns
// false without touching the stream.
bool WebSocketPeer::sendRaw(const std::string& bytes)
{
    return !m_dropped && m_stream.writeAll(bytes);
}

bool WebSocketPeer::sendRawInPieces(const std::string& bytes, std::size_t pieceSize, std::chrono::milliseconds pause)
{
    // `pieceSize` must be above zero, since the loop advances by it. The last piece may be
    // shorter: 10 bytes in pieces of 4 go as 4, 4 and 2.
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
        if (!sendRaw(bytes.substr(at, pieceSize)))
            return false;
        std::this_thread::sleep_for(pause);
    }
    return true;
}

// Parses what is buffered before it looks at the clock or the socket, so a frame already complete
// is returned even when the timeout is zero. An incomplete frame stays in m_pending for the next
// call. Recording takes the server's mutex, so the caller must not hold it.
bool WebSocketPeer::readFrame(ClientFrame& frame, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (m_pending.size() >= 2) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(m_pending.data());
            std::size_t header = 2;
            std::uint64_t length = bytes[1] & 0x7F;
            const std::size_t lengthBytes = length == 126 ? 2 : length == 127 ? 8 : 0;
            const bool masked = (bytes[1] & 0x80) != 0;
            // Waits for the whole header before reading beyond its first two bytes. A masked frame
            // of 300 bytes has the marker 126 and needs 2 + 2 + 4 = 8 bytes here.
            if (m_pending.size() >= header + lengthBytes + (masked ? 4 : 0)) {
                // The marker 126 or 127 is not part of the length, so the sum starts again from
                // zero.
                if (lengthBytes > 0)
                    length = 0;
                for (std::size_t i = 0; i < lengthBytes; ++i)
                    length = (length << 8) | bytes[header++];
                // Checked before the length is added to the header size, so a huge announced
                // length can neither overflow the sum nor make the buffer grow towards it. The
                // peer then counts as ended, since the frames that follow can no longer be found.
                if (length > kMaxClientPayload) {
                    m_ended = true;
                    return false;
                }
                const std::size_t keyAt = header;
                header += masked ? 4 : 0;
                if (m_pending.size() >= header + length) {
                    frame.fin = (bytes[0] & 0x80) != 0;
                    frame.opcode = bytes[0] & 0x0F;
                    frame.masked = masked;
                    frame.maskKey = {};
                    if (masked)
                        std::memcpy(frame.maskKey.data(), bytes + keyAt, 4);
                    frame.payload = m_pending.substr(header, static_cast<std::size_t>(length));
                    for (std::size_t i = 0; masked && i < frame.payload.size(); ++i)
                        frame.payload[i] = char(frame.payload[i] ^ frame.maskKey[i & 3]);
                    // Removes just this frame; bytes of later frames stay for the next call.
                    m_pending.erase(0, header + static_cast<std::size_t>(length));
                    m_server.recordFrame(frame);
                    return true;
                }
            }
        }
        const auto now = std::chrono::steady_clock::now();
        if (m_dropped || m_ended || now >= deadline)
            return false;
        // A wait without data goes round again, and the deadline test above ends the loop.
        if (!m_stream.waitReadable(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now)))
            continue;
        char buffer[65536];
        const long got = m_stream.read(buffer, sizeof(buffer));
        if (got <= 0) {
            m_ended = true;
            return false;
        }
        m_pending.append(buffer, static_cast<std::size_t>(got));
    }
}

// Marks the peer as dropped by this side, which is separate from m_ended: that one is set while
// reading.
void WebSocketPeer::drop()
{
    m_stream.drop();
    m_dropped = true;
}

LoopbackWebSocketServer::LoopbackWebSocketServer() : m_tls(nullptr), m_accepted(0)
{
    // Made last, because the listener's thread may call serve() before this constructor returns.
    m_listener = std::make_unique<LoopbackListener>([this](int fd) { serve(fd); });
}

LoopbackWebSocketServer::LoopbackWebSocketServer(const TestCertificate& certificate)
    : m_tls(makeServerTlsContext(certificate)), m_accepted(0)
{
    m_listener = std::make_unique<LoopbackListener>([this](int fd) { serve(fd); });
}

LoopbackWebSocketServer::~LoopbackWebSocketServer()
{
    // Joins the connection threads before the TLS context they use is freed. Over plain "ws" the
    // context is null, which SSL_CTX_free ignores.
    stop();
    SSL_CTX_free(m_tls);
}

// Must not be called from a session script: it joins the connection threads, and the script runs
// on one of them. A second call does nothing.
void LoopbackWebSocketServer::stop()
{
    m_listener->stop();
}

std::string LoopbackWebSocketServer::url(const std::string& path, const std::string& host) const
{
    return std::string(m_tls ? "wss://" : "ws://") + host + ":" + std::to_string(port()) + path;
}

void LoopbackWebSocketServer::setHandshake(const HandshakeScript& script)
{
    std::lock_guard lock(m_mutex);
    m_handshake = script;
}

// The next request read takes the hold, even an invalid one, which is refused without waiting.
// Another call before that replaces the earlier hold, which then holds nothing.
std::shared_ptr<ReplyHold> LoopbackWebSocketServer::holdNextHandshake()
{
    auto hold = std::make_shared<ReplyHold>();
    std::lock_guard lock(m_mutex);
    m_nextHandshakeHold = hold;
    return hold;
}

void LoopbackWebSocketServer::setSession(Session session)
{
    std::lock_guard lock(m_mutex);
    m_session = std::move(session);
}

void LoopbackWebSocketServer::pushText(const std::string& text)
{
    std::lock_guard lock(m_mutex);
    // Texts are only appended, never removed, because each connection remembers its place in the
    // list as an index.
    m_pushed.push_back(text);
}

void LoopbackWebSocketServer::dropConnections()
{
    std::lock_guard lock(m_mutex);
    // A count rather than a flag, so no connection has to reset it: one accepted at count 1 ends
    // when it sees 2, and one accepted later starts from 2 and stays.
    ++m_drops;
}

std::vector<ReceivedRequest> LoopbackWebSocketServer::handshakes() const
{
    std::lock_guard lock(m_mutex);
    return m_handshakes;
}

// Entry i belongs to entry i of handshakes(), as both are added under one lock.
std::vector<bool> LoopbackWebSocketServer::handshakeValidity() const
{
    std::lock_guard lock(m_mutex);
    return m_valid;
}

// Counts upgrades accepted since the server was made, including connections closed since.
bool LoopbackWebSocketServer::waitForAcceptedConnections(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_accepted >= count; });
}

// Counts requests before they are answered, so refused, held and stalled ones are included.
bool LoopbackWebSocketServer::waitForHandshakes(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_handshakes.size() >= count; });
}

std::vector<ClientFrame> LoopbackWebSocketServer::frames() const
{
    std::lock_guard lock(m_mutex);
    return m_frames;
}

// `match` runs with the mutex held and must not call back into this server. It sees earlier frames
// too, from any connection.
bool LoopbackWebSocketServer::waitForFrame(const std::function<bool(const ClientFrame&)>& match,
                                           std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout,
                              [&] { return std::any_of(m_frames.begin(), m_frames.end(), match); });
}

void LoopbackWebSocketServer::recordFrame(const ClientFrame& frame)
{
    std::lock_guard lock(m_mutex);
    m_frames.push_back(frame);
    m_changed.notify_all();
}

// Returning at any point ends the connection, since the listener closes `fd` afterwards.
void LoopbackWebSocketServer::serve(int fd)
{
    SocketStream stream(fd, m_tls);
    if (!stream.handshake())
        return;
    std::string pending;
    ReceivedRequest request;
    request.serverName = stream.serverName();
    if (!readRequestHead(stream, pending, request))
        return;
    const bool valid = isValidUpgrade(request);
    HandshakeScript script;
    std::shared_ptr<ReplyHold> hold;
    {
        std::lock_guard lock(m_mutex);
        m_handshakes.push_back(request);
        m_valid.push_back(valid);
        script = m_handshake;
        // Leaves the member null, so the hold serves one request.
        hold.swap(m_nextHandshakeHold);
        m_changed.notify_all();
    }
    if (!valid) {
        stream.writeAll("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
        return;
    }
    // Waits outside the lock, so tests can still query the server and other connections go on
    // meanwhile.
    if (hold && !hold->holdUntilReleased(*m_listener))
        return;
    if (hold && hold->isCut()) {
        stream.drop();
        return;
    }
    const std::string accept = "Sec-WebSocket-Accept: " + websocketAcceptKey(request.header("Sec-WebSocket-Key")) + "\r\n";
    switch (script.kind) {
    case HandshakeScript::Kind::Stall: {
        char buffer[256];
        // Discards what the client sends until the read fails or ends; stopping the listener shuts
        // the socket down and so ends it too.
        while (stream.read(buffer, sizeof(buffer)) > 0) {
        }
        return;
    }
    case HandshakeScript::Kind::Refuse:
        stream.writeAll("HTTP/1.1 " + std::to_string(script.status) +
                        " Refused\r\nContent-Type: application/json\r\nContent-Length: " +
                        std::to_string(script.body.size()) + "\r\n\r\n" + script.body);
        return;
    case HandshakeScript::Kind::WrongAcceptKey:
        // A well-formed key computed from a different text, so only the comparison with the
        // client's own key can reject it.
        stream.writeAll("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                        "Sec-WebSocket-Accept: " +
                        websocketAcceptKey("another key") + "\r\n\r\n");
        return;
    case HandshakeScript::Kind::NoUpgradeField:
        // The accept key is right here, which leaves the Upgrade field as the one thing absent.
        stream.writeAll("HTTP/1.1 101 Switching Protocols\r\nConnection: Upgrade\r\n" + accept + "\r\n");
        return;
    case HandshakeScript::Kind::Accept:
        break;
    }
    if (!stream.writeAll("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" + accept +
                         "\r\n"))
        return;
    runAccepted(stream, std::move(pending));
}

void LoopbackWebSocketServer::runAccepted(SocketStream& stream, std::string pending)
{
    Session session;
    std::size_t pushedSent = 0;
    std::size_t drops = 0;
    {
        std::lock_guard lock(m_mutex);
        ++m_accepted;
        session = m_session;
        // The starting points are taken under the same lock as the count of accepted connections:
        // a test that waited for this connection and then pushes or drops is sure to reach it.
        pushedSent = m_pushed.size();
        drops = m_drops;
        m_changed.notify_all();
    }
    WebSocketPeer peer(stream, std::move(pending), *this);
    // Runs without the lock. Pushes and drops made meanwhile wait until the script returns.
    if (session)
        session(peer);
    while (!peer.isDropped() && !m_listener->isStopping()) {
        std::vector<std::string> pushed;
        bool dropped = false;
        {
            std::lock_guard lock(m_mutex);
            pushed.assign(m_pushed.begin() + static_cast<std::ptrdiff_t>(pushedSent), m_pushed.end());
            pushedSent = m_pushed.size();
            dropped = m_drops != drops;
        }
        // Comes before the sending, so texts pushed but not yet sent when a drop is seen are never
        // sent.
        if (dropped) {
            peer.drop();
            return;
        }
        // Sends from the copies, so a slow client does not keep the mutex taken.
        for (const std::string& text : pushed)
            peer.sendText(text);
        ClientFrame frame;
        if (!peer.readFrame(frame, kIdleRead)) {
            // Tells a connection that ended from a read that merely timed out, after which the
            // loop looks for pushes and drops again.
            if (peer.hasEnded())
                return;
            continue;
        }
        if (frame.opcode == 0x9) {
            peer.sendFrame(0xA, frame.payload);
        } else if (frame.opcode == 0x8) {
            // Echoes the whole payload, code and reason, then ends the connection.
            peer.sendFrame(0x8, frame.payload);
            return;
        }
    }
}

}  // namespace cstest
