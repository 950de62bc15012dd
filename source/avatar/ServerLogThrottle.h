// Log lines that a server's packets can cause as often as it likes are written at most once per
// interval, so a stream of such packets cannot flood the log.
#pragma once

#include <cstdint>

class ServerLogThrottle {
public:
    explicit constexpr ServerLogThrottle(uint32_t intervalMs) : m_intervalMs(intervalMs) {}

    // Whether a line may be written at `now` (milliseconds); the first line always may.
    bool Allow(uint32_t now)
    {
        if (m_logged && now - m_lastTick < m_intervalMs)
            return false;
        m_logged = true;
        m_lastTick = now;
        return true;
    }

private:
    uint32_t m_intervalMs;
    uint32_t m_lastTick = 0;
    bool m_logged = false;
};
