// The loopback TCP server of the engine's network tests.
#include "tests/support/engine/LoopbackServer.h"

#include "tests/support/engine/LoopbackSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {

// What a quiet machine does in milliseconds, a busy one may take seconds to: a minute.
constexpr auto kWaitLimit = std::chrono::seconds(60);
constexpr int kPollSliceMs = 20;

// Waits until the handle is readable, the server stops or the limit passes.
bool WaitReadable(int handle, const std::chrono::steady_clock::time_point& deadline,
                  const std::function<bool()>& stopping)
{
    // Waiting in short slices lets a stop be noticed within about 20 ms rather than at the
    // deadline.
    while (std::chrono::steady_clock::now() < deadline && !stopping()) {
        pollfd entry{handle, POLLIN, 0};
        if (poll(&entry, 1, kPollSliceMs) > 0)
            return true;
    }
    return false;
}

}  // namespace

LoopbackServer::LoopbackServer(Handler handler, Family family) : m_handler(std::move(handler))
{
    m_listener = BindLoopbackSocket(SOCK_STREAM | SOCK_CLOEXEC, &m_port, family == Family::kIPv6);
    if (m_listener < 0)
        throw std::runtime_error("loopback server: no socket");
    // The destructor does not run when a constructor throws, so the listener has to be closed
    // here.
    if (listen(m_listener, 16) != 0) {
        close(m_listener);
        throw std::runtime_error("loopback server: cannot listen");
    }
    // Started last, because Run uses the handler and the listener at once.
    m_thread = std::thread([this] { Run(); });
}

LoopbackServer::~LoopbackServer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex so that a waiter cannot test the flag, miss the notification and
        // then sleep on.
        m_stopping = true;
    }
    m_changed.notify_all();
    // The join comes before the close so that Run never polls a closed handle. It returns only
    // once the current handler has returned.
    m_thread.join();
    close(m_listener);
}

// Answers each connection with the next reply and repeats the last one when they run out: with two
// replies, the third connection gets the second. `replies` needs at least one entry.
LoopbackServer::Handler LoopbackServer::Replying(std::vector<std::string> replies)
{
    // The counter is shared because a std::function may be copied, and the copies must go on from
    // the same place.
    auto next = std::make_shared<size_t>(0);
    return [replies = std::move(replies), next](Connection& connection) {
        connection.ReadRequest();
        const size_t index = std::min(*next, replies.size() - 1);
        ++*next;
        connection.Write(replies[index]);
    };
}

bool LoopbackServer::Stopping() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopping;
}

// Serves one connection at a time on the server's thread; other clients wait in the listen queue
// until the handler returns.
void LoopbackServer::Run()
{
    while (!Stopping()) {
        pollfd entry{m_listener, POLLIN, 0};
        if (poll(&entry, 1, kPollSliceMs) <= 0)
            continue;
        const int handle = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (handle < 0)
            continue;
        // A handler writing to a client that never reads gives up rather than hanging the test.
        timeval sendLimit{5, 0};
        setsockopt(handle, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof(sendLimit));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Counted before the handler runs, so ConnectionCount includes a connection still
            // being served.
            ++m_connections;
        }
        Connection connection(*this, handle);
        m_handler(connection);
        connection.Close();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A handler that returned will take no more steps, so every step granted so far counts
            // as done; with 3 granted and 1 done, done becomes 3. Otherwise Step would wait out
            // its limit for a handler that is gone.
            if (m_handlerWaiting || m_stepsDone < m_stepsGranted)
                m_stepsDone = m_stepsGranted;
            // Cleared so that the next connection's first AwaitStep does not report a step as
            // ended.
            m_handlerWaiting = false;
        }
        m_changed.notify_all();
    }
}

void LoopbackServer::RecordRequest(const std::string& request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(request);
}

std::vector<std::string> LoopbackServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

size_t LoopbackServer::ConnectionCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connections;
}

// Lets the handler run one more step and waits until that step has ended, not just begun. It ends
// when the handler next calls AwaitStep or returns. The result is false if that takes longer than
// the limit; a stopping server also gives true.
bool LoopbackServer::Step()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const uint64_t step = ++m_stepsGranted;
    m_changed.notify_all();
    return m_changed.wait_for(lock, kWaitLimit, [&] { return m_stepsDone >= step || m_stopping; });
}

bool LoopbackServer::Connection::AwaitStep()
{
    std::unique_lock<std::mutex> lock(m_server.m_mutex);
    // The flag stays set while a step runs, so finding it set here means the handler is back from
    // one. On the first call of a connection it is clear and nothing is counted.
    if (m_server.m_handlerWaiting) {
        // The step the handler was running has ended here.
        ++m_server.m_stepsDone;
        m_server.m_changed.notify_all();
    }
    m_server.m_handlerWaiting = true;
    m_server.m_changed.wait_for(lock, kWaitLimit * 6, [&] {
        return m_server.m_stepsGranted > m_server.m_stepsDone || m_server.m_stopping;
    });
    // A stop wins over a step already granted, so the handler learns that it should finish and the
    // destructor's join can complete.
    return !m_server.m_stopping && m_server.m_stepsGranted > m_server.m_stepsDone;
}

void LoopbackServer::Connection::AwaitStop()
{
    std::unique_lock<std::mutex> lock(m_server.m_mutex);
    m_server.m_changed.wait_for(lock, kWaitLimit * 6, [&] { return m_server.m_stopping; });
}

// Reads until the headers and the body they announce have arrived. A timeout, a stop or a client
// that closes early gives an empty string, and nothing is recorded.
std::string LoopbackServer::Connection::ReadRequest()
{
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    std::string request;
    // Larger than any real size, so the loop goes on until the end of the headers is found and the
    // true total replaces it.
    size_t wanted = std::string::npos;
    while (request.size() < wanted) {
        if (!WaitReadable(m_handle, deadline, [this] { return m_server.Stopping(); }))
            return {};
        char chunk[4096];
        const ssize_t received = recv(m_handle, chunk, sizeof(chunk), 0);
        if (received <= 0)
            return {};
        request.append(chunk, static_cast<size_t>(received));
        const size_t headerEnd = request.find("\r\n\r\n");
        if (wanted == std::string::npos && headerEnd != std::string::npos) {
            const size_t length = request.find("Content-Length: ");
            // The position check keeps the same words inside a body from counting; 16 is the
            // length of the searched text. Without the header the body is taken as empty.
            const size_t body = length != std::string::npos && length < headerEnd
                                    ? static_cast<size_t>(std::strtoul(request.c_str() + length + 16, nullptr, 10))
                                    : 0;
            // With the blank line found at 60 and a length of 5, the request is complete at 60 + 4
            // + 5 = 69 bytes.
            wanted = headerEnd + 4 + body;
        }
    }
    m_server.RecordRequest(request);
    return request;
}

std::vector<uint8_t> LoopbackServer::Connection::ReadBytes(size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    std::vector<uint8_t> bytes;
    while (bytes.size() < count && WaitReadable(m_handle, deadline, [this] { return m_server.Stopping(); })) {
        uint8_t chunk[65536];
        // Never asks for more than is still missing, so later bytes stay in the socket for the
        // next read. If the wait or the read fails, the caller gets what had arrived.
        const ssize_t received = recv(m_handle, chunk, std::min(sizeof(chunk), count - bytes.size()), 0);
        if (received <= 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + received);
    }
    return bytes;
}

bool LoopbackServer::Connection::Write(const std::string& text)
{
    return Write(text.data(), text.size());
}

bool LoopbackServer::Connection::Write(const std::vector<uint8_t>& bytes)
{
    return Write(bytes.data(), bytes.size());
}

bool LoopbackServer::Connection::Write(const void* bytes, size_t size)
{
    const auto* at = static_cast<const uint8_t*>(bytes);
    size_t done = 0;
    while (done < size) {
        // One send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
        // that has gone into a false result instead of a SIGPIPE that would end the process.
        const ssize_t sent = send(m_handle, at + done, size - done, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        done += static_cast<size_t>(sent);
    }
    return true;
}

void LoopbackServer::Connection::Close()
{
    if (m_handle >= 0)
        close(m_handle);
    // Makes a second call harmless: Run closes the connection after the handler, which may have
    // done so itself.
    m_handle = -1;
}

}  // namespace testsupport
