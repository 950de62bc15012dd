// Fuzzes the HTTP client's handling of a reply from the network: the header reader (status,
// Content-Length, Location), the address a redirect names, and the whole client fed the reply in
// pieces of varying size. No reply may read past its data, grow without bound or end the client in
// a state it does not have; a finished in-memory body is never longer than the reply and always
// ends in its zero byte.
//
// The first input byte chooses the end-of-data mode (bit 0) and the size of the pieces (bits 1-3);
// the rest is the reply.
#include "engine/network/HttpReplyHeader.h"
#include "engine/network/INetSocket.h"
#include "engine/network/NetHTTP.h"
#include "engine/network/URLUtils.h"
#include "fuzz/engine/QuietLog.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A connection whose peer sends the reply in pieces, one piece per update, then closes. Only the
// first connection gets the reply; a redirect's connection gets nothing, and after a few
// connections they fail.
class ReplySocket final : public INetSocket {
public:
    ReplySocket(const uint8_t* data, size_t size, size_t piece) : m_data(data), m_size(size), m_piece(piece) {}

    bool Connect(const std::string&, int32_t) override
    {
        Kill();
        ++m_connections;
        return m_connections <= 3;
    }
    bool Listen(int32_t, int32_t) override { return false; }
    void Update() override
    {
        if (m_connections != 1) {
            disconnected = true;
            return;
        }
        const size_t room = receiveLimit > receiveBuffer.size() ? receiveLimit - receiveBuffer.size() : 0;
        const size_t count = std::min({m_piece, m_size - m_sent, room});
        receiveBuffer.insert(receiveBuffer.end(), m_data + m_sent, m_data + m_sent + count);
        m_sent += count;
        disconnected = m_sent == m_size;
    }
    void Write(const std::string&) override {}
    void Write(const uint8_t*, int32_t) override {}
    uint32_t GetIdleTicks() override { return 0; }
    uint32_t GetIdleReadTicks() override { return 0; }
    void Kill() override
    {
        receiveBuffer.clear();
        disconnected = false;
    }
    void InitFromSocket(int) override {}
    std::string GetClientIPAsString() override { return "NOT CONNECTED"; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_piece;
    size_t m_sent = 0;
    int m_connections = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int32_t mode = data[0] & 1;
    const size_t piece = size_t{1} << (((data[0] >> 1) & 7) * 2);
    ++data;
    --size;

    const size_t headerEnd = FindHttpHeaderEnd(data, size);
    if (headerEnd > size)
        std::abort();
    const HttpReplyHeader header = ParseHttpReplyHeader(std::string(reinterpret_cast<const char*>(data), headerEnd ? headerEnd : size));
    std::string host;
    std::string request;
    int32_t port = 0;
    if (BreakDownURLIntoPieces(header.location, &host, &request, &port) && (port < 1 || port > 65535))
        std::abort();

    uint32_t ticks = 0;
    NetHTTP http([&] { return ticks += 1000; }, std::make_unique<ReplySocket>(data, size, piece));
    http.SetMaxReplyBytes(1 << 16);
    http.Setup("fuzz.test", 80, "reply", mode);
    if (!http.Start())
        return 0;
    for (size_t updates = 0; http.GetState() == NetHTTP::kStateActive && updates < size + 8; ++updates)
        http.Update();

    const int32_t state = http.GetState();
    if (state != NetHTTP::kStateActive && state != NetHTTP::kStateFinished && state != NetHTTP::kStateError)
        std::abort();
    if (http.GetError() < NetHTTP::kErrorNone || http.GetError() > NetHTTP::kErrorRedirect)
        std::abort();
    if (state == NetHTTP::kStateFinished) {
        const uint8_t* body = http.GetDownloadedData();
        const int32_t bytes = http.GetDownloadedBytes();
        if (!body || bytes < 0 || static_cast<size_t>(bytes) > size || body[bytes] != 0)
            std::abort();
    }
    return 0;
}
