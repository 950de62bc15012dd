// The limiter of log lines caused by outside data; see ServerLogLimiter.h.
#include "engine/core/ServerLogLimiter.h"

#include "engine/core/Log.h"
#include "platform/system/SystemServices.h"

#include <functional>
#include <utility>

ServerLogLimiter::ServerLogLimiter(std::string what, uint32_t intervalMs)
    : m_what(std::move(what)), m_intervalMs(intervalMs), m_servicesGeneration(platform::SystemServicesGeneration())
{
}

bool ServerLogLimiter::Allow(std::string_view key, uint32_t now)
{
    // Texts are remembered by hash alone, so two texts with the same hash share one entry and one
    // interval.
    return Allow(static_cast<uint64_t>(std::hash<std::string_view>{}(key)), now);
}

bool ServerLogLimiter::Allow(uint64_t key, uint32_t now)
{
    ForgetTicksOfAReplacedClock();
    const auto logged = m_logged.find(key);
    if (logged != m_logged.end()) {
        // Unsigned subtraction stays right when the tick wraps: logged at 4294967290 and asked
        // again at 10, the difference is 16.
        if (now - logged->second < m_intervalMs) {
            Refuse(now);
            return false;
        }
        logged->second = now;
        return true;
    }
    // Single entries are never dropped, so once 256 keys are stored every new key shares the one
    // overflow interval below.
    if (m_logged.size() < kKeysRemembered) {
        m_logged.emplace(key, now);
        return true;
    }
    if (m_overflowLogged && now - m_lastOverflowTick < m_intervalMs) {
        Refuse(now);
        return false;
    }
    m_overflowLogged = true;
    m_lastOverflowTick = now;
    return true;
}

void ServerLogLimiter::ForgetTicksOfAReplacedClock()
{
    const uint64_t generation = platform::SystemServicesGeneration();
    if (generation == m_servicesGeneration)
        return;
    m_servicesGeneration = generation;
    m_logged.clear();
    m_overflowLogged = false;
    // m_heldBackTotal is left alone, so the total spans clock changes.
    m_heldBack = 0;
}

void ServerLogLimiter::Refuse(uint32_t now)
{
    ++m_heldBackTotal;
    // The first refusal of a batch starts its interval. The report needs a later refusal, so a
    // batch that simply stops stays unreported.
    if (m_heldBack++ == 0)
        m_lastReportTick = now;
    if (now - m_lastReportTick < m_intervalMs)
        return;
    LogMessage("%s: %u more lines like it held back", m_what.c_str(), m_heldBack);
    m_heldBack = 0;
}
