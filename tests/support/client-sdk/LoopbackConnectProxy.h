// An HTTP proxy on 127.0.0.1 that only tunnels: it accepts "CONNECT host:port", optionally demands Basic
// credentials (407 otherwise), connects to the target (loopback targets only) and relays bytes both ways. It
// counts its tunnels and records their targets, so tests can prove a client did or did not go through it.
#pragma once

#include "tests/support/client-sdk/LoopbackListener.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cstest {

class LoopbackConnectProxy {
public:
    // Empty `user`: no credentials asked.
    explicit LoopbackConnectProxy(std::string user = "", std::string password = "");
    ~LoopbackConnectProxy();
    LoopbackConnectProxy(const LoopbackConnectProxy&) = delete;
    LoopbackConnectProxy& operator=(const LoopbackConnectProxy&) = delete;

    std::uint16_t port() const { return m_listener->port(); }
    std::size_t tunnelsOpened() const;
    // "host:port" of every CONNECT that opened a tunnel.
    std::vector<std::string> targets() const;
    // CONNECT requests refused with 407.
    std::size_t refusedCredentials() const;

private:
    void serve(int fd);
    bool credentialsAccepted(const std::string& head) const;
    static int connectTarget(const std::string& target);
    static void relay(int client, int target);

    const std::string m_user;
    const std::string m_password;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_targets;
    std::size_t m_refused;
    std::unique_ptr<LoopbackListener> m_listener;
};

}  // namespace cstest
