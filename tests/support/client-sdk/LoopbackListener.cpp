// Accept loop and shutdown of the loopback servers.
#include "tests/support/client-sdk/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace cstest {

namespace {

void ignoreBrokenPipes()
{
    // A server writing to a connection the client dropped must get an error, not a signal that ends the tests.
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

}  // namespace

LoopbackListener::LoopbackListener(ConnectionHandler handler, Start start)
    : m_handler(std::move(handler)), m_listenFd(-1), m_port(0), m_stopping(false)
{
    ignoreBrokenPipes();
    m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // A bound socket that does not listen answers every connection with a reset: the client sees it refused.
    if (m_listenFd < 0 || bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot bind on the loopback interface");
    m_port = ntohs(address.sin_port);
    if (start == Start::Listening)
        open();
}

LoopbackListener::~LoopbackListener()
{
    stop();
}

void LoopbackListener::open()
{
    std::lock_guard lock(m_mutex);
    if (m_stopping || m_acceptThread.joinable())
        return;
    if (listen(m_listenFd, 64) != 0)
        throw std::runtime_error("cannot listen on the loopback interface");
    m_acceptThread = std::thread(&LoopbackListener::acceptLoop, this);
}

void LoopbackListener::stop()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping && m_listenFd < 0)
            return;
        m_stopping = true;
        for (const int fd : m_openFds)
            shutdown(fd, SHUT_RDWR);
        m_stopped.notify_all();
    }
    shutdown(m_listenFd, SHUT_RDWR);
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    close(m_listenFd);
    m_listenFd = -1;
    for (std::thread& connection : m_connections)
        connection.join();
    m_connections.clear();
}

bool LoopbackListener::isStopping() const
{
    std::lock_guard lock(m_mutex);
    return m_stopping;
}

bool LoopbackListener::pause(std::chrono::milliseconds duration) const
{
    std::unique_lock lock(m_mutex);
    return !m_stopped.wait_for(lock, duration, [this] { return m_stopping; });
}

void LoopbackListener::acceptLoop()
{
    for (;;) {
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (isStopping())
                return;
            continue;
        }
        const int noDelay = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            close(fd);
            return;
        }
        m_openFds.insert(fd);
        m_connections.emplace_back([this, fd] {
            m_handler(fd);
            // Forgotten before it is closed, so stop() never shuts down a descriptor number reused meanwhile.
            {
                std::lock_guard done(m_mutex);
                m_openFds.erase(fd);
            }
            close(fd);
        });
    }
}

}  // namespace cstest
