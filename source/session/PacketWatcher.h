// A switchable log of the zezu packet types the client receives, for following a session by hand.
// Nothing in the client switches it on.
#pragma once

#include <cstdint>

struct ZezuUpdatePacket;

class PacketWatcher {
public:
    // While enabled, shows "<hour>:<minute>: REC: <type>" in the console, the server's 12-hour clock.
    void OnZezuPacket(const ZezuUpdatePacket& packet);

    uint8_t enabled = 0;
};
