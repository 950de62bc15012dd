// The server clock's one-time re-anchoring. The anchor is swapped atomically and the old one lives on until the
// server clock is destroyed, so a reader never touches a freed anchor.
#include "corservices/core/chrono/ClockServer.h"

#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/DateTimeHelper.h>

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/log/LogStatement.h"

namespace corservices {

namespace {

// Julian milliseconds of 1970-01-01T00:00:00.
constexpr std::uint64_t kUnixEpochJulianMilliseconds = 210866760000000u;

}  // namespace

// Anchored at 0, so readings count up from the origin until syncTime swaps the anchor.
ClockServer::ClockServer()
    : m_clock(newObject<ClockSystem>(CORSERVICES_HERE, TimePoint<ClockSystem>())), m_clockBeforeSync(nullptr),
      m_syncStarted(false), m_synced(false)
{
}

// Deletes both anchors, the current one and the one syncTime replaced. No reader may still be
// inside getTime by then.
ClockServer::~ClockServer()
{
    ClockSystem* clock = m_clock.exchange(nullptr);
    deleteObject(clock, CORSERVICES_HERE);
    deleteObject(m_clockBeforeSync, CORSERVICES_HERE);
}

// Loads the anchor once, so the null test and the reading use the same object even if syncTime
// swaps it in between. Without an anchor the reading is a default time point.
TimePoint<ClockSystem> ClockServer::getTime() const
{
    const ClockSystem* clock = m_clock.load();
    return clock != nullptr ? clock->getTimeHD() : TimePoint<ClockSystem>();
}

bool ClockServer::isTimeSync() const
{
    return m_synced.load();
}

const TimePoint<ClockSystem>& ClockServer::getTimePointBeforeSync() const
{
    CORSERVICES_CHECK(isTimeSync(), "This shall only be called AFTER the server time has been fetched.",
                      "isTimeSync()");
    return m_timePointBeforeSync;
}

bool ClockServer::syncTime(const DateTime& serverTime)
{
    if (m_synced.load()) {
        return false;
    }
    // Tested before the claim on m_syncStarted, so an invalid server time leaves the way open for
    // a later valid one.
    if (!serverTime.isValid()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Core,
                        "corservices::ClockServer::syncTime Received invalid server time: " << serverTime);
        return false;
    }
    // Of several threads arriving together only one turns m_syncStarted from false to true. The
    // others get false at once, possibly before the winner has finished.
    bool expected = false;
    if (!m_syncStarted.compare_exchange_strong(expected, true)) {
        return false;
    }
    // Both terms are Julian milliseconds, so one second after the epoch gives 1000 ms, times
    // 1000000 is 1000000000 ns.
    const std::uint64_t nanosecondsSince1970 =
        (DateTimeHelper::getJulianMilliseconds(serverTime) - kUnixEpochJulianMilliseconds) * 1000000u;
    ClockSystem* anchored =
        newObject<ClockSystem>(CORSERVICES_HERE, TimePoint<ClockSystem>(NanoDuration(nanosecondsSince1970)));
    if (anchored == nullptr) {
        // Gives the claim back, so that a later call can try again.
        m_syncStarted.store(false);
        return false;
    }
    // Must come before the exchange: afterwards getTime already follows the server.
    m_timePointBeforeSync = getTime();
    m_clockBeforeSync = m_clock.exchange(anchored);
    // Stored last: whoever sees isTimeSync() true also sees m_timePointBeforeSync written. For a
    // moment before this, getTime gives server time while isTimeSync is still false.
    m_synced.store(true);
    CORSERVICES_LOG(LogLevel::Info, LogCategory::Core,
                    "corservices::ClockServer::syncTime Server Clock is set to: " << serverTime);
    return true;
}

}  // namespace corservices
