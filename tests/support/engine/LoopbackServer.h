// A TCP server on the loopback interface (IPv4 or IPv6), run on a thread of its own, for tests of
// the engine's sockets and HTTP client. Each accepted connection is handed in turn to the test's
// handler, which reads the request and writes whatever reply the test needs: whole, cut short,
// a redirect, a byte at a time, or nothing at all.
//
// A handler can pause at AwaitStep until the test calls Step, so a test decides exactly when each
// piece of a reply is on its way (Step returns once the handler has written it and is waiting
// again, or has finished). Waiting handlers wake when the server stops; all waits are bounded.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackServer {
public:
    enum class Family { kIPv4, kIPv6 };

    class Connection {
    public:
        Connection(LoopbackServer& server, int handle) : m_server(server), m_handle(handle) {}

        // Reads one HTTP request (header and the body its Content-Length gives) and records it;
        // empty when the peer closes or nothing complete arrives in time.
        std::string ReadRequest();
        // Reads up to `count` bytes, whatever arrives within the time limit.
        std::vector<uint8_t> ReadBytes(size_t count);
        bool Write(const std::string& text);
        bool Write(const std::vector<uint8_t>& bytes);
        bool Write(const void* bytes, size_t size);
        // Closes the connection now (the handler may return without it).
        void Close();
        // Waits until the test calls Step; false when the server is stopping.
        bool AwaitStep();
        // Waits until the server stops (a server that never answers).
        void AwaitStop();
        int Handle() const { return m_handle; }

    private:
        LoopbackServer& m_server;
        int m_handle;
    };

    using Handler = std::function<void(Connection&)>;

    explicit LoopbackServer(Handler handler, Family family = Family::kIPv4);
    // A server that answers its connections with these replies in turn (the last one again once
    // they run out), each after reading the request, then closes.
    static Handler Replying(std::vector<std::string> replies);

    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    uint16_t Port() const { return m_port; }
    // The requests read so far, in order.
    std::vector<std::string> Requests() const;
    size_t ConnectionCount() const;
    // Lets a handler waiting at AwaitStep run to its next AwaitStep (or its end); false when no
    // handler took the step within the time limit.
    bool Step();

private:
    void Run();
    void RecordRequest(const std::string& request);
    bool Stopping() const;

    Handler m_handler;
    int m_listener = -1;
    uint16_t m_port = 0;
    std::thread m_thread;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopping = false;
    std::vector<std::string> m_requests;
    size_t m_connections = 0;
    // Steps the test has granted and steps the handlers have finished.
    uint64_t m_stepsGranted = 0;
    uint64_t m_stepsDone = 0;
    bool m_handlerWaiting = false;
};

}  // namespace testsupport
