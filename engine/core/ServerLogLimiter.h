// Log lines that outside data can cause as often as it likes (one per packet, per text or per
// drawn frame): each line names its key (an item id, a texture name, an action), and a line about a
// key is written at most once per interval while the others are counted. So a server that repeats
// one bad value costs the log a line for it per interval, a server that sends many bad values a
// line per value up to a bound, and beyond it a line per interval; every report of the lines held
// back gives their count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class ServerLogLimiter {
public:
    // Keys remembered once logged. A few hundred distinct bad values already say all a reader of the
    // log needs; remembering more would let a server grow the set without end.
    static constexpr size_t kKeysRemembered = 256;
    static constexpr uint32_t kDefaultIntervalMs = 10000;

    // `what` names the lines in the report of those held back.
    explicit ServerLogLimiter(std::string what, uint32_t intervalMs = kDefaultIntervalMs);

    // Whether the line about `key` may be written at `now` (milliseconds): yes once per interval for
    // each of the first kKeysRemembered keys, and once per interval for all the keys beyond them
    // together. A refused line is counted; once an interval has passed since the last report, the
    // next refusal logs the count.
    bool Allow(uint64_t key, uint32_t now);
    bool Allow(std::string_view key, uint32_t now);
    // How many lines were refused in all.
    uint64_t GetHeldBackCount() const { return m_heldBackTotal; }

private:
    void Refuse(uint32_t now);
    // The callers' ticks come from the system services' clock: once the services are installed anew,
    // the ticks remembered belong to a clock that is gone, and nothing is taken as logged yet.
    void ForgetTicksOfAReplacedClock();

    std::string m_what;
    uint32_t m_intervalMs;
    // When the line about each remembered key was last written.
    std::unordered_map<uint64_t, uint32_t> m_logged;
    bool m_overflowLogged = false;
    uint32_t m_lastOverflowTick = 0;
    uint32_t m_heldBack = 0;
    uint32_t m_lastReportTick = 0;
    uint64_t m_heldBackTotal = 0;
    uint64_t m_servicesGeneration;
};
