// The websocket engine beside a minimal client written directly on the same sockets, both talking to the same
// loopback websocket server in the same run, for messages from 64 bytes (batches of 5000) to 1 MiB (batches of
// 16). Each batch is asked for with one text
// message from the client. The engine's numbers include what every received message costs in the library: the
// frame parser's checks (text validated as UTF-8), a buffer per message, the hand-over from the worker thread to
// the reader through the connection's queue, and the reader's poll of that queue.
#include "corservices/core/websocket/WebSocketConnectionOptions.h"
#include "corservices/core/websocket/WebSocketEngine.h"

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/LoopbackWebSocketServer.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/tasks/AsyncResult.h>

#include "BenchHost.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

using corservices::AsyncResult;
using corservices::SmartPtr;
using corservices::WebSocketBuffer;
using corservices::WebSocketConnection;
using corservices::WebSocketFrame;

constexpr int kSmallCount = 5000;
constexpr std::size_t kSmallSize = 64;
constexpr int kLargeCount = 16;
constexpr std::size_t kLargeSize = 1u << 20;

// Answers each request "<count> <size> <opcode>" with that many messages.
cstest::LoopbackWebSocketServer& server()
{
    static cstest::LoopbackWebSocketServer loopback;
    static const bool ready = [] {
        loopback.setSession([](cstest::WebSocketPeer& peer) {
            cstest::ClientFrame request;
            while (peer.readFrame(request, std::chrono::hours(1))) {
                std::istringstream fields(request.payload);
                int count = 0;
                std::size_t size = 0;
                int opcode = 0;
                fields >> count >> size >> opcode;
                const std::string message = cstest::websocketFrameBytes(opcode, std::string(size, 'w'));
                if (size < 4096) {
                    std::string batch;
                    batch.reserve(message.size() * std::size_t(count));
                    for (int i = 0; i < count; ++i)
                        batch += message;
                    peer.sendRaw(batch);
                    continue;
                }
                for (int i = 0; i < count; ++i)
                    peer.sendRaw(message);
            }
        });
        return true;
    }();
    (void)ready;
    return loopback;
}

std::string requestText(int count, std::size_t size, int opcode)
{
    return std::to_string(count) + " " + std::to_string(size) + " " + std::to_string(opcode);
}

// The library as a host starts it, with one connection open to the server.
class LibraryClient {
public:
    LibraryClient()
    {
        corservices::InstancesManager::createInstance(cstest::testGameConfig(), corservices::SystemConfig());
        corservices::WebSocketConnectionOptions options(server().url("/bench").c_str());
        options.m_pingIntervalMsec = 0;
        options.m_maxQueuedMessages = kSmallCount * 2;
        AsyncResult<SmartPtr<WebSocketConnection>> opened = engine().openConnection(options, {});
        opened.wait(AsyncResult<int>::s_WAIT_INFINITE);
        if (opened.hasSucceeded())
            m_connection = opened.getResult();
    }
    ~LibraryClient()
    {
        m_connection = SmartPtr<WebSocketConnection>();
        // The scheduler's own thread ends the jobs the last release cancels.
        while (corservices::InstancesManager::releaseInstance() == corservices::UninitializeResult::PendingJobs)
            std::this_thread::yield();
    }

    bool isOpen() const { return m_connection.isValid(); }

    // Asks for a batch and reads it; the bytes received.
    std::size_t receive(const std::string& request, int count)
    {
        const corservices::Vector<unsigned char> bytes(request.begin(), request.end());
        m_writes.push_back(engine().writeData(m_connection, WebSocketFrame::Text, bytes));
        std::size_t received = 0;
        for (int got = 0; got < count;) {
            const SmartPtr<WebSocketBuffer> message = m_connection->popData();
            if (!message.isValid()) {
                if (!m_connection->isConnected())
                    return 0;
                // Nothing queued yet: the reader lets the worker and the server have the processor, as the
                // minimal client does while it waits in its receive.
                std::this_thread::yield();
                continue;
            }
            received += message->getSize();
            ++got;
        }
        // A write's job ends a poll period after its frame went out; the engine runs ten calls at once.
        while (m_writes.size() > 4) {
            m_writes.front().wait(AsyncResult<int>::s_WAIT_INFINITE);
            m_writes.pop_front();
        }
        return received;
    }

private:
    static corservices::WebSocketEngine& engine()
    {
        return corservices::InstancesManager::getInstance()->getWebsocketEngine();
    }

    SmartPtr<WebSocketConnection> m_connection;
    std::deque<AsyncResult<void*>> m_writes;
};

// The least a client needs on the same socket calls: a connect, a fixed upgrade, masked requests and a frame reader
// that copies each message out, without any check the protocol asks for.
class MinimalClient {
public:
    MinimalClient() : m_fd(::socket(AF_INET, SOCK_STREAM, 0)), m_buffer(std::size_t(1) << 16, '\0')
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(server().port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int on = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            return;
        const std::string upgrade = "GET /bench HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
        ::send(m_fd, upgrade.data(), upgrade.size(), MSG_NOSIGNAL);
        while (m_pending.find("\r\n\r\n") == std::string::npos) {
            if (!fill())
                return;
        }
        m_pending.erase(0, m_pending.find("\r\n\r\n") + 4);
        m_open = true;
    }
    ~MinimalClient() { ::close(m_fd); }

    bool isOpen() const { return m_open; }

    std::size_t receive(const std::string& request, int count)
    {
        const std::string frame = cstest::websocketFrameBytes(0x1, request, true, 0, true);
        ::send(m_fd, frame.data(), frame.size(), MSG_NOSIGNAL);
        std::size_t received = 0;
        for (int got = 0; got < count; ++got) {
            while (m_pending.size() < 2 && fill()) {
            }
            const auto* bytes = reinterpret_cast<const unsigned char*>(m_pending.data());
            std::size_t header = 2;
            std::uint64_t length = bytes[1] & 0x7F;
            const std::size_t lengthBytes = length == 126 ? 2 : length == 127 ? 8 : 0;
            while (m_pending.size() < header + lengthBytes && fill()) {
            }
            bytes = reinterpret_cast<const unsigned char*>(m_pending.data());
            if (lengthBytes > 0)
                length = 0;
            for (std::size_t i = 0; i < lengthBytes; ++i)
                length = (length << 8) | bytes[header++];
            while (m_pending.size() < header + length) {
                if (!fill())
                    return 0;
            }
            m_message.assign(m_pending, header, length);
            m_pending.erase(0, header + length);
            received += m_message.size();
        }
        return received;
    }

private:
    bool fill()
    {
        const ssize_t got = ::recv(m_fd, m_buffer.data(), m_buffer.size(), 0);
        if (got <= 0)
            return false;
        m_pending.append(m_buffer.data(), std::size_t(got));
        return true;
    }

    int m_fd;
    bool m_open = false;
    std::string m_buffer;
    std::string m_pending;
    std::string m_message;
};

template <class Client>
void runBatches(benchmark::State& state, int count, std::size_t size, int opcode)
{
    Client client;
    if (!client.isOpen()) {
        state.SkipWithError("the connection did not open");
        return;
    }
    const std::string request = requestText(count, size, opcode);
    for (auto _ : state) {
        if (client.receive(request, count) != size * std::size_t(count)) {
            state.SkipWithError("a batch went missing");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * count * static_cast<std::int64_t>(size));
}

// Messages of the argument's size: 5000 a batch at 64 bytes, fewer as they grow (about 16 MiB a batch, at least
// 16 messages). Text up to 64 KiB, as services send it; binary beyond.
int messagesPerBatch(std::size_t size)
{
    if (size <= kSmallSize)
        return kSmallCount;
    return int(std::max<std::size_t>(kLargeCount, std::min<std::size_t>(kSmallCount, (std::size_t(16) << 20) / size)));
}

template <class Client>
void BM_Messages(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    runBatches<Client>(state, messagesPerBatch(size), size, size <= (std::size_t(64) << 10) ? 0x1 : 0x2);
}

// Each size's two sides run one after the other, so a load that changes during the run moves both alike.
const bool registered = [] {
    for (const std::int64_t size : {std::int64_t(kSmallSize), std::int64_t(1024), std::int64_t(64 << 10),
                                    std::int64_t(kLargeSize)}) {
        benchmark::RegisterBenchmark("WebSocketMessages/ours", &BM_Messages<LibraryClient>)
            ->Arg(size)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("WebSocketMessages/peer=minimal", &BM_Messages<MinimalClient>)
            ->Arg(size)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

int main(int argc, char** argv)
{
    benchhost::install();
    return benchhost::runBenchmarks(argc, argv);
}
