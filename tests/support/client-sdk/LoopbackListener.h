// The accepting side of every loopback test server: a listening socket on 127.0.0.1 with an ephemeral port, and
// one thread per accepted connection running the server's handler. A listener may start with its port taken but
// refusing connections, and open it when the test says so. Stopping closes the listening socket, shuts down every
// open connection (which ends the reads and writes blocked on them) and joins every thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <set>
#include <thread>

namespace cstest {

class LoopbackListener {
public:
    // Runs on the connection's own thread; the listener closes `fd` once it returns.
    using ConnectionHandler = std::function<void(int fd)>;
    enum class Start {
        Listening,
        // Connections to the port are refused until open().
        RefusingUntilOpened,
    };

    explicit LoopbackListener(ConnectionHandler handler, Start start = Start::Listening);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    std::uint16_t port() const { return m_port; }
    // Starts taking connections; nothing when it already does or has stopped.
    void open();
    void stop();
    bool isStopping() const;
    // Waits `duration`, or less when the listener stops; false when it stopped.
    bool pause(std::chrono::milliseconds duration) const;

private:
    void acceptLoop();

    ConnectionHandler m_handler;
    int m_listenFd;
    std::uint16_t m_port;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_stopped;
    bool m_stopping;
    std::set<int> m_openFds;
    std::list<std::thread> m_connections;
    std::thread m_acceptThread;
};

}  // namespace cstest
