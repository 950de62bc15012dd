// The game connection, as far as the application object uses it: it is made on the first update,
// asked whether it is connected, told to reconnect, and serviced once more at shutdown. The
// connection itself (ENet, the TCP fallback, the protocol) comes with the game session.
#pragma once

#include <cstdint>

class ENetClient {
public:
    // Starts the transport; false, with "An error occurred while initializing ENet.", when it cannot.
    bool InitENet();
    bool IsConnected() const { return false; }
    bool HasServerPeer() const { return false; }
    void DisconnectServerPeer() {}
    // One pass of sending and receiving.
    void Service() {}
    // Drops the connection and reconnects, at once or after the usual wait.
    void ForceReconnect(bool atOnce, int32_t flag);
    // The lost-connection handling: reconnect at once or after `delayMs`.
    void HandleConnectionLost(bool atOnce, uint32_t delayMs);

    bool m_useTCP = false;
    bool m_logTCP = false;
    uint32_t m_reconnectRequests = 0;
};
