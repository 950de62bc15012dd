// CONNECT handling and the byte relay of the tunnel proxy.
#include "tests/support/client-sdk/LoopbackConnectProxy.h"

#include <openssl/evp.h>

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>

namespace cstest {

namespace {

constexpr std::size_t kProxyMaxHeadBytes = 16 * 1024;

std::string lowerCased(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool sendAll(int fd, const std::string& text)
{
    std::size_t sent = 0;
    while (sent < text.size()) {
        const long done = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (done <= 0)
            return false;
        sent += static_cast<std::size_t>(done);
    }
    return true;
}

bool isLoopback(const sockaddr* address)
{
    if (address->sa_family == AF_INET)
        return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
    if (address->sa_family == AF_INET6)
        return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
    return false;
}

}  // namespace

LoopbackConnectProxy::LoopbackConnectProxy(std::string user, std::string password)
    : m_user(std::move(user)), m_password(std::move(password)), m_refused(0)
{
    m_listener = std::make_unique<LoopbackListener>([this](int fd) { serve(fd); });
}

LoopbackConnectProxy::~LoopbackConnectProxy()
{
    m_listener->stop();
}

std::size_t LoopbackConnectProxy::tunnelsOpened() const
{
    std::lock_guard lock(m_mutex);
    return m_targets.size();
}

std::vector<std::string> LoopbackConnectProxy::targets() const
{
    std::lock_guard lock(m_mutex);
    return m_targets;
}

std::size_t LoopbackConnectProxy::refusedCredentials() const
{
    std::lock_guard lock(m_mutex);
    return m_refused;
}

void LoopbackConnectProxy::serve(int fd)
{
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        const long got = recv(fd, buffer, sizeof(buffer), 0);
        if (got <= 0 || head.size() > kProxyMaxHeadBytes)
            return;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    // A client that sends bytes after its CONNECT before the reply is not one this proxy serves.
    if (head.size() != head.find("\r\n\r\n") + 4 || head.rfind("CONNECT ", 0) != 0) {
        sendAll(fd, "HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    if (!credentialsAccepted(head)) {
        {
            std::lock_guard lock(m_mutex);
            ++m_refused;
        }
        sendAll(fd, "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"loopback\"\r\n"
                    "Content-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    const std::string target = head.substr(8, head.find(' ', 8) - 8);
    const int targetFd = connectTarget(target);
    if (targetFd < 0) {
        sendAll(fd, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_targets.push_back(target);
    }
    if (sendAll(fd, "HTTP/1.1 200 Connection established\r\n\r\n"))
        relay(fd, targetFd);
    close(targetFd);
}

bool LoopbackConnectProxy::credentialsAccepted(const std::string& head) const
{
    if (m_user.empty())
        return true;
    const std::string credentials = m_user + ":" + m_password;
    std::string encoded(4 * ((credentials.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                       reinterpret_cast<const unsigned char*>(credentials.data()),
                                       static_cast<int>(credentials.size()));
    encoded.resize(static_cast<std::size_t>(length));
    const std::string lowerHead = lowerCased(head);
    const std::size_t field = lowerHead.find("\r\nproxy-authorization:");
    if (field == std::string::npos)
        return false;
    const std::size_t valueStart = head.find_first_not_of(' ', field + 22);
    const std::size_t valueEnd = head.find("\r\n", valueStart);
    return head.substr(valueStart, valueEnd - valueStart) == "Basic " + encoded;
}

int LoopbackConnectProxy::connectTarget(const std::string& target)
{
    const std::size_t colon = target.rfind(':');
    if (colon == std::string::npos)
        return -1;
    std::string host = target.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), target.substr(colon + 1).c_str(), &hints, &found) != 0)
        return -1;
    int fd = -1;
    for (addrinfo* address = found; address && fd < 0; address = address->ai_next) {
        if (!isLoopback(address->ai_addr))
            continue;
        fd = socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (fd >= 0 && connect(fd, address->ai_addr, address->ai_addrlen) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    return fd;
}

void LoopbackConnectProxy::relay(int client, int target)
{
    pollfd ends[2] = {{client, POLLIN, 0}, {target, POLLIN, 0}};
    char buffer[16384];
    for (;;) {
        if (poll(ends, 2, -1) < 0)
            return;
        for (int i = 0; i < 2; ++i) {
            if ((ends[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            const long got = recv(ends[i].fd, buffer, sizeof(buffer), 0);
            if (got <= 0 || !sendAll(ends[1 - i].fd, std::string(buffer, static_cast<std::size_t>(got))))
                return;
        }
    }
}

}  // namespace cstest
