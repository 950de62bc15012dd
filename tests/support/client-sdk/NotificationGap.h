// A gap in the session's notification connection, as the service makes it and the host hears it: the service closes
// every connection (a maintenance notice it sends, or a lost network, dropped without a close), the library tells
// its listeners it reconnects, and once the reconnection's delay has passed on the library's steady clock it tells
// them it is connected again. Whatever the service tells while the gap lasts reaches nobody.
#pragma once

#include "tests/support/client-sdk/LookAfterChange.h"
#include "tests/support/client-sdk/NotificationService.h"

#include <corservices/core/notifications/ListenerHandler.h>
#include <corservices/services/notification/NotificationClient.h>

#include <string>
#include <corservices/services/notification/NotificationCorServices.h>

#include <gtest/gtest.h>

namespace cstest {

enum class ConnectionGap { Maintenance, LostConnection };
inline constexpr ConnectionGap kConnectionGaps[] = {ConnectionGap::Maintenance, ConnectionGap::LostConnection};
const char* connectionGapName(ConnectionGap gap);
// A connection state the library tells its listeners, by name, for the tests' messages.
std::string connectionStateName(corservices::NotificationCorServicesType::Enum state);

class NotificationGap {
public:
    // The connection's delays must be below the library's floor (changeCasesConfiguration's are): the reconnection
    // waits the floor.
    NotificationGap(NotificationService& service, corservices::NotificationClient& client);

    // Each wait below for the connection to close or open fails at once, saying so, when the library told its
    // listeners it gave the connection up (ConnectionFailed): nothing but a login or a resume opens one again, so
    // the wait is hopeless.

    // The service closes the connections as `gap` says: true once the library told its listeners it reconnects.
    ::testing::AssertionResult begin(ConnectionGap gap);
    // Moves `clock` past the reconnection's delay: true once the library told its listeners it is connected
    // again, at once when it did already (it opens a connection of its own at a resume, and again by itself once
    // the delay passed in real time). Each move is as long as the delay, well within a try's time-out; a move made
    // before the library began to wait is made again.
    ::testing::AssertionResult end(ChangeTimeOutClock& clock);

    // True once the connection is open (told Connected last), at once when it is.
    ::testing::AssertionResult waitUntilConnected();
    // While the service refuses every opening, moves `clock` past each attempt's delay: true once the library told
    // its listeners that the connection failed (it gave up opening it).
    bool outlastEveryAttempt(ChangeTimeOutClock& clock);
    // The host is about to have the library open the connection anew (a resume from the suspended mode, a login):
    // a connection it gave up before no longer makes the waits hopeless.
    void opensAnew();

private:
    // True once the listeners were told `type` since the last time it was asked, within `timeout`; false at once
    // when they were told ConnectionFailed last (and `type` is another). The state told last, and whether the wait
    // gave up, are kept.
    bool heard(corservices::NotificationCorServicesType::Enum type, std::chrono::milliseconds timeout);
    // A wait for `type` that ended without it: why, with the state told last.
    ::testing::AssertionResult notHeard(corservices::NotificationCorServicesType::Enum type) const;

    NotificationService& m_service;
    corservices::ListenerHandler<corservices::NotificationCorServices> m_heard;
    corservices::NotificationCorServicesType::Enum m_lastState = corservices::NotificationCorServicesType::Connected;
    // The last wait ended because the library gave the connection up, not at its deadline.
    bool m_gaveUp = false;
};

}  // namespace cstest
