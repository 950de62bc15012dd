// The gap's two ends.
#include "tests/support/client-sdk/NotificationGap.h"

#include "tests/support/client-sdk/ResultWaits.h"

#include "corservices/services/notification/ReconnectDelay.h"

#include <chrono>
#include <string>

namespace cstest {

namespace {

using Type = corservices::NotificationCorServicesType;

constexpr const char* kMaintenanceNotice = R"({"notificationType":"CS_MAINTENANCE","until":"soon"})";
// A clock move made before the library began to wait is made again once it has not asked for a connection within
// this long.
constexpr auto kReconnectionWatch = std::chrono::milliseconds(500);
// How long an attempt refused at once is watched for before the clock passes the next attempt's delay; a move made
// before the library began to wait only means one move more.
constexpr auto kAttemptWatch = std::chrono::milliseconds(200);

}  // namespace

std::string connectionStateName(Type::Enum state)
{
    switch (state) {
    case Type::Connected:
        return "Connected";
    case Type::Disconnected:
        return "Disconnected";
    case Type::Reconnecting:
        return "Reconnecting";
    case Type::ConnectionFailed:
        return "ConnectionFailed";
    case Type::Invalid:
    case Type::ConfigurationUpdated:
    case Type::Maintenance:
        break;
    }
    return "notification " + std::to_string(state);
}

const char* connectionGapName(ConnectionGap gap)
{
    return gap == ConnectionGap::Maintenance ? "a maintenance notice" : "a lost connection";
}

NotificationGap::NotificationGap(NotificationService& service, corservices::NotificationClient& client)
    : m_service(service), m_heard(client.createNotificationListenerCorServices())
{
}

bool NotificationGap::heard(Type::Enum type, std::chrono::milliseconds timeout)
{
    bool told = false;
    const bool ended = eventually(
        [&] {
            while (m_heard.isNotificationAvailable()) {
                m_lastState = m_heard.popNotification().m_type;
                told = told || m_lastState == type;
            }
            return told || (type != Type::ConnectionFailed && m_lastState == Type::ConnectionFailed);
        },
        timeout);
    m_gaveUp = ended && !told;
    return told;
}

::testing::AssertionResult NotificationGap::notHeard(Type::Enum type) const
{
    if (m_gaveUp)
        return ::testing::AssertionFailure() << "the library gave the notification connection up (ConnectionFailed) "
                                             << "while the test waited for " << connectionStateName(type);
    return ::testing::AssertionFailure() << "the library told no " << connectionStateName(type) << " within " << kCallDeadlineMs
                                         << " ms; it told " << connectionStateName(m_lastState) << " last";
}

bool NotificationGap::outlastEveryAttempt(ChangeTimeOutClock& clock)
{
    const auto deadline = std::chrono::steady_clock::now() + kWaitDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        if (heard(corservices::NotificationCorServicesType::ConnectionFailed, kAttemptWatch))
            return true;
        clock.advance(std::chrono::milliseconds(corservices::ReconnectDelay::kFloorMsec + 50));
    }
    return false;
}

::testing::AssertionResult NotificationGap::waitUntilConnected()
{
    heard(Type::Connected, std::chrono::milliseconds(0));
    if (m_lastState == Type::Connected || heard(Type::Connected, kWaitDeadline))
        return ::testing::AssertionSuccess();
    return notHeard(Type::Connected);
}

void NotificationGap::opensAnew()
{
    heard(Type::Connected, std::chrono::milliseconds(0));
    if (m_lastState == Type::ConnectionFailed)
        m_lastState = Type::Invalid;
}

::testing::AssertionResult NotificationGap::begin(ConnectionGap gap)
{
    heard(Type::Reconnecting, std::chrono::milliseconds(0));
    // Again and again until heard: the session's connection may still be opening.
    const auto deadline = std::chrono::steady_clock::now() + kWaitDeadline;
    while (std::chrono::steady_clock::now() < deadline && m_lastState != Type::ConnectionFailed) {
        if (gap == ConnectionGap::Maintenance)
            m_service.push(kMaintenanceNotice);
        else
            m_service.websocket().dropConnections();
        if (heard(Type::Reconnecting, std::chrono::milliseconds(250)))
            return ::testing::AssertionSuccess();
    }
    return notHeard(Type::Reconnecting);
}

::testing::AssertionResult NotificationGap::end(ChangeTimeOutClock& clock)
{
    const std::size_t openings = m_service.openings();
    const auto deadline = std::chrono::steady_clock::now() + kWaitDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        heard(Type::Connected, std::chrono::milliseconds(0));
        if (m_lastState == Type::Connected)
            return ::testing::AssertionSuccess();
        if (m_lastState == Type::ConnectionFailed)
            break;
        if (m_service.openings() == openings)
            clock.advance(std::chrono::milliseconds(corservices::ReconnectDelay::kFloorMsec + 50));
        if (eventually([&] { return m_service.openings() > openings; }, kReconnectionWatch)) {
            if (heard(Type::Connected, kWaitDeadline))
                return ::testing::AssertionSuccess();
            break;
        }
    }
    return notHeard(Type::Connected);
}

}  // namespace cstest
