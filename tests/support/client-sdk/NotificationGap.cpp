// The gap's two ends.
#include "tests/support/client-sdk/NotificationGap.h"

#include "tests/support/client-sdk/ResultWaits.h"

#include "corservices/services/notification/ReconnectDelay.h"

#include <chrono>

namespace cstest {

namespace {

constexpr const char* kMaintenanceNotice = R"({"notificationType":"CS_MAINTENANCE","until":"soon"})";
// A clock move made before the library began to wait is made again once it has not asked for a connection within
// this long.
constexpr auto kReconnectionWatch = std::chrono::milliseconds(500);
// How long an attempt refused at once is watched for before the clock passes the next attempt's delay; a move made
// before the library began to wait only means one move more.
constexpr auto kAttemptWatch = std::chrono::milliseconds(200);

}  // namespace

const char* connectionGapName(ConnectionGap gap)
{
    return gap == ConnectionGap::Maintenance ? "a maintenance notice" : "a lost connection";
}

NotificationGap::NotificationGap(NotificationService& service, corservices::NotificationClient& client)
    : m_service(service), m_heard(client.createNotificationListenerCorServices())
{
}

bool NotificationGap::heard(corservices::NotificationCorServicesType::Enum type, std::chrono::milliseconds timeout)
{
    bool told = false;
    return eventually(
        [&] {
            while (m_heard.isNotificationAvailable()) {
                m_lastState = m_heard.popNotification().m_type;
                told = told || m_lastState == type;
            }
            return told;
        },
        timeout);
}

bool NotificationGap::waitUntilConnected()
{
    heard(corservices::NotificationCorServicesType::Connected, std::chrono::milliseconds(0));
    return m_lastState == corservices::NotificationCorServicesType::Connected ||
           heard(corservices::NotificationCorServicesType::Connected, kWaitDeadline);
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

bool NotificationGap::begin(ConnectionGap gap)
{
    heard(corservices::NotificationCorServicesType::Reconnecting, std::chrono::milliseconds(0));
    // Again and again until heard: the session's connection may still be opening.
    const auto deadline = std::chrono::steady_clock::now() + kWaitDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        if (gap == ConnectionGap::Maintenance)
            m_service.push(kMaintenanceNotice);
        else
            m_service.websocket().dropConnections();
        if (heard(corservices::NotificationCorServicesType::Reconnecting, std::chrono::milliseconds(250)))
            return true;
    }
    return false;
}

bool NotificationGap::end(ChangeTimeOutClock& clock)
{
    using Type = corservices::NotificationCorServicesType;
    const std::size_t openings = m_service.openings();
    const auto deadline = std::chrono::steady_clock::now() + kWaitDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        heard(Type::Connected, std::chrono::milliseconds(0));
        if (m_lastState == Type::Connected)
            return true;
        if (m_service.openings() == openings)
            clock.advance(std::chrono::milliseconds(corservices::ReconnectDelay::kFloorMsec + 50));
        if (eventually([&] { return m_service.openings() > openings; }, kReconnectionWatch))
            return heard(Type::Connected, kWaitDeadline);
    }
    return false;
}

}  // namespace cstest
