// Messages are read in bounded batches so that one busy connection never holds the scheduler; between batches the
// job waits a short poll period.
#include "corservices/services/notification/JobManageConnection.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/core/websocket/WebSocketBuffer.h"
#include "corservices/core/websocket/WebSocketProtocol.h"
#include "corservices/services/notification/ConnectionClient.h"
#include "corservices/services/notification/ConnectionSession.h"
#include "corservices/services/notification/NotificationWireNames.h"
#include "corservices/services/notification/WebSocketClient.h"

#include <corservices/core/json/Json.h>
#include <corservices/services/club/ClubNotification.h>
#include <corservices/services/notification/NotificationClient.h>
#include <corservices/services/notification/NotificationCorServices.h>
#include <corservices/services/notification/NotificationCustom.h>
#include <corservices/services/secondaryStore/SecondaryStoreNotification.h>

#include <algorithm>
#include <cstring>
#include <span>

namespace corservices {

namespace {

// Reads the notification connection's messages, clears the caches they make stale, passes them to
// the host's notification sources and opens the connection again when it ends.
// checkMessageAvailability hands each message to dispatchMessage, which chooses by type. A loss,
// or a maintenance message once the old connection has closed, leads through startReconnection to
// reconnect and processReconnection, which returns to reading, tries again or gives up. The steps
// share the attempt count, the delay and the connection being closed through members. The job ends
// when the connection was terminated, the session is gone or the attempts run out.
constexpr std::uint64_t kMessagePollMilliseconds = 20;
// A slice that reads its full 64 messages comes back without a pause. A backlog of 150 is read as
// 64, 64 and 22, and only the empty read after the last one starts the 20 ms wait.
constexpr int kMessagesPerSlice = 64;

constexpr CacheUnit::Enum kChallengeCaches[] = {CacheUnit::ChallengeInfoProfile, CacheUnit::ChallengeInfoCommunity,
                                                CacheUnit::ChallengePoolsBundled, CacheUnit::Challenge};
// The session's progressions before the lists cut from them, so that a list asked for in between is cut from
// progressions asked for anew.
constexpr CacheUnit::Enum kBadgeCaches[] = {CacheUnit::ClubProgressions, CacheUnit::Badge, CacheUnit::Condition,
                                            CacheUnit::UnitAction, CacheUnit::Xp, CacheUnit::Rewards};
constexpr CacheUnit::Enum kRewardCaches[] = {CacheUnit::Rewards, CacheUnit::Badge};

// Pairs the text found in a message's "content"/"type" with the notification type the host is
// told.
struct ProgressionKind {
    const char* text;
    ClubNotificationType::Enum type;
};

// Compared without regard to letter case, in this order.
constexpr ProgressionKind kProgressionKinds[] = {
    {"Condition", ClubNotificationType::ConditionsReached},
    {"Unit", ClubNotificationType::ActionsUnitReached},
    {"XP", ClubNotificationType::ActionsXpReached},
};

// The groups whose caches go after a gap. A new group must be added here as well as in cachesOf,
// or its views would outlive a gap in the news.
constexpr NotificationWireNames::ClubType::Group kClubGroups[] = {NotificationWireNames::ClubType::Badges,
                                                                  NotificationWireNames::ClubType::Challenges,
                                                                  NotificationWireNames::ClubType::Rewards};

std::span<const CacheUnit::Enum> cachesOf(NotificationWireNames::ClubType::Group group)
{
    switch (group) {
    case NotificationWireNames::ClubType::Badges:
        return kBadgeCaches;
    case NotificationWireNames::ClubType::Challenges:
        return kChallengeCaches;
    case NotificationWireNames::ClubType::Rewards:
        // Rewards leaves the switch for the return below it, which also gives a value outside the
        // enumeration a result.
        break;
    }
    return kRewardCaches;
}

void logDropped(const char* what)
{
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Connection,
                    "corservices::JobManageConnection::pushNotification" << " " << what);
}

}  // namespace

// The first step already reads from the client's connection, so that must be set before the job
// starts. The delay stays at zeros until startReconnection fills it in, before its first use.
JobManageConnection::JobManageConnection(AsyncResultInternal<void*>& callerResult, ConnectionClient& client,
                                         const NotificationParams& params, const ConnectionSettings& settings)
    : JobSequence<void*>(callerResult,
                         Job::Step(&JobManageConnection::checkMessageAvailability,
                                   "JobManageConnection::checkMessageAvailability"),
                         0),
      m_client(client),
      m_params(params),
      m_settings(settings),
      m_delay{0, 0, 0},
      m_attempt(0),
      m_maintenanceAnnounced(false)
{
}

JobManageConnection::~JobManageConnection() = default;

// The four overloads choose the source by the notification's type: store and club notifications go
// to sources reached through the session, custom and library ones to those of the notification
// client.
void JobManageConnection::pushNotification(ConnectionSession& session, const SecondaryStoreNotification& notification)
{
    session.getSecondaryStoreNotificationSource().pushNotification(notification);
}

void JobManageConnection::pushNotification(ConnectionSession& session, const ClubNotification& notification)
{
    session.getClubNotificationSource().pushNotification(notification);
}

void JobManageConnection::pushNotification(NotificationClient& client, const NotificationCustom& notification)
{
    client.getCustomSource().pushNotification(notification);
}

void JobManageConnection::pushNotification(NotificationClient& client, const NotificationCorServices& notification)
{
    client.getCorServicesSource().pushNotification(notification);
}

void JobManageConnection::checkMessageAvailability()
{
    // The connection is fetched anew in each slice, so after a reconnection the loop reads from
    // the new one, and a termination is noticed at the next slice.
    const SmartPtr<WebSocketConnection> connection = m_client.getConnection();
    if (!connection.isValid()) {
        // Terminated: nothing left to keep.
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return;
    }
    // Read before the state: a connection whose end was told has delivered everything it received. Its end told,
    // the host has heard Disconnected before the Reconnecting this job tells.
    const bool connected = !connection->hasToldItsEnd();
    for (int read = 0; read < kMessagesPerSlice; ++read) {
        const SmartPtr<WebSocketBuffer> message = connection->popData();
        if (!message.isValid()) {
            // An empty queue has two meanings. While the end was not yet told it only means no
            // news, and the job polls again; after it, everything received has been read and the
            // connection counts as lost.
            if (connected) {
                setToWaiting(kMessagePollMilliseconds);
                return;
            }
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::Connection,
                            "The notification connection was lost (" << connection->getCloseCode()
                                                                     << "); it is opened again");
            // An unannounced loss uses the connection-lost delay as both first and third value,
            // where maintenance uses the initial and the random delay. With the default settings
            // that is 300000, 5000 and 300000 here against 5000, 5000 and 5000 there.
            startReconnection(ReconnectDelay{m_settings.m_connectionLostDelayMsec, m_settings.m_incrementFactorMsec,
                                             m_settings.m_connectionLostDelayMsec});
            return;
        }
        dispatchMessage(*message);
        if (m_maintenanceAnnounced) {
            // Cleared before the step changes, as the same job goes on to read the next
            // connection: a flag left set would close that one after its first message.
            m_maintenanceAnnounced = false;
            m_client.getWebsocketClient().closeConnection(connection, WebSocketCloseCode::Normal);
            m_closing = connection;
            setStep(&JobManageConnection::waitClosedForMaintenance, "JobManageConnection::waitClosedForMaintenance");
            return;
        }
    }
    setToWaiting(0);
}

void JobManageConnection::dispatchMessage(const WebSocketBuffer& buffer)
{
    // The text is taken by its length, so the buffer needs no terminating zero.
    const String text(reinterpret_cast<const char*>(buffer.getData()), buffer.getSize());
    const Json message(text);
    if (!message.isValid() || !message.isTypeObject()) {
        warnAndReport("A notification that is not a JSON object was dropped.");
        return;
    }
    const String type = NotificationCorServices::parseType(message);
    // The host is given this text, rendered again from the parsed message without formatting,
    // rather than the bytes as received.
    const String compact = message.renderContent(Json::Unformatted);
    if (type == NotificationWireNames::kConfigurationUpdate) {
        dispatchConfigurationUpdate(message, compact);
        return;
    }
    if (type == NotificationWireNames::kMaintenance) {
        pushNotification(m_client.getNotificationClient(),
                         NotificationCorServices(NotificationCorServicesType::Maintenance, compact));
        // Only a flag is set here; the reading loop closes the connection after this returns. The
        // host's source thus gets the maintenance notification before the closing starts.
        m_maintenanceAnnounced = true;
        return;
    }
    if (type == NotificationWireNames::kSecondaryStoreUpdate) {
        pushNotification(m_client.getSession(),
                         SecondaryStoreNotification(SecondaryStoreNotificationType::InventoryUpdate, compact));
        return;
    }
    // The library's names are tried before the game's, so a custom type spelled like one of them
    // never reaches the custom source.
    for (const NotificationWireNames::ClubType& club : NotificationWireNames::kClubTypes) {
        if (type == club.name) {
            dispatchClubMessage(message, club, compact);
            return;
        }
    }
    for (const String& custom : m_params.m_customNotificationTypes) {
        if (type == custom) {
            pushNotification(m_client.getNotificationClient(), NotificationCustom(type, compact));
            return;
        }
    }
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Connection, "A notification of unknown type \"" << type << "\" was dropped.");
}

void JobManageConnection::dispatchConfigurationUpdate(const Json& message, const String& text)
{
    if (!m_client.getSession().applyConfigurationUpdate(message["content"]))
        warnAndReport("Failed parsing configuration from notifications.  Config was not updated.");
    pushNotification(m_client.getNotificationClient(),
                     NotificationCorServices(NotificationCorServicesType::ConfigurationUpdated, text));
}

// The same text goes to the local log and to the session's remote log, which decides by level
// whether to take it.
void JobManageConnection::warnAndReport(const char* text)
{
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Connection, text);
    m_client.getSession().sendRemoteLog(LogLevel::Warning, LogCategory::Connection, text);
}

// Works in a fixed order: settle the type, clear the caches, then tell the host. An unreadable
// progression skips only the last part.
void JobManageConnection::dispatchClubMessage(const Json& message, const NotificationWireNames::ClubType& club,
                                              const String& text)
{
    ClubNotification notification(club.type);
    // A progression of a kind this library cannot name (or whose details it cannot read) was still reached: the
    // host is not told of it, but the views it may have changed go all the same, or they would show the state of
    // before until their lifetime ends.
    bool named = true;
    if (std::strcmp(club.name, NotificationWireNames::kClubProgressionReached) == 0) {
        String kind;
        // The kind is looked up only when "content" is an object with a readable "type"; otherwise
        // the message counts as unnamed and the code goes on to the clearing.
        if (!message["content"].isTypeObject() || !message["content"]["type"].getValue(kind)) {
            logDropped("CLUB_PROGRESSION_REACHED details JSON content is invalid (not told; its views go).");
            named = false;
        } else {
            for (const ProgressionKind& progression : kProgressionKinds) {
                // Letter case does not matter, so "xp" and "XP" both become ActionsXpReached. The
                // first match ends the search.
                if (kind.isEqualCaseInsensitive(progression.text)) {
                    notification.m_type = progression.type;
                    break;
                }
            }
            // A kind that matched nothing leaves the type the notification was created with, and
            // Invalid there means there is nothing to tell the host.
            named = notification.m_type != ClubNotificationType::Invalid;
            if (!named)
                logDropped("CLUB_PROGRESSION_REACHED details JSON progression type is invalid (not told; its views go).");
        }
    }
    notification.m_content = text;
    ConnectionSession& session = m_client.getSession();
    String spaceText;
    // A missing or malformed space id becomes an invalid SpaceId, which the cache call below takes
    // as a request to clear every entry: too much is cleared rather than too little.
    const SpaceId spaceId = message["spaceId"].getValue(spaceText) && Guid::isValid(spaceText, false) ? SpaceId(spaceText)
                                                                                                      : SpaceId();
    session.clearClubPanelUrlCache(spaceId);
    for (const CacheUnit::Enum unit : cachesOf(club.group))
        session.invalidateClubCache(unit);
    // Pushed after the caches were cleared, so a host that reads its club data on hearing this is
    // not answered from the old entries.
    if (named)
        pushNotification(session, notification);
}

// Messages sent during a gap are not known here, so nothing tells which views changed and the
// caches of all three groups go, for every space. Badge and Rewards are in two of the groups and
// are cleared twice, which changes nothing further.
void JobManageConnection::dropWhatAGapMayHaveChanged(ConnectionSession& session)
{
    CORSERVICES_LOG(LogLevel::Info, LogCategory::Connection,
                    "The notification connection opens again: the club's views it may have missed news of go");
    session.clearClubPanelUrlCache(SpaceId());
    for (const NotificationWireNames::ClubType::Group group : kClubGroups) {
        for (const CacheUnit::Enum unit : cachesOf(group))
            session.invalidateClubCache(unit);
    }
}

void JobManageConnection::logViewsReadFromTheService()
{
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Connection,
                    "No notification can tell of the club's changes made elsewhere: the club's views are read from "
                    "the service until the notification connection opens again");
}

// Tells the host only; it does not end the job. processReconnection reports the error itself after
// this call.
void JobManageConnection::tellGivenUp(NotificationClient& client)
{
    logViewsReadFromTheService();
    pushNotification(client, NotificationCorServices(NotificationCorServicesType::ConnectionFailed));
}

// Waits until the closed connection has told its end, so the reconnection the host is told of next comes after
// that end. The close ends it once the server answers or the close wait runs out.
void JobManageConnection::waitClosedForMaintenance()
{
    if (!m_client.getConnection().isValid()) {
        // Terminated meanwhile.
        m_closing = SmartPtr<WebSocketConnection>();
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return;
    }
    // The closed connection itself: one opened meanwhile in its place stays connected.
    if (m_closing.isValid() && !m_closing->hasToldItsEnd()) {
        // The step is left as it is, so this same check runs again after 20 ms until the end was
        // told or the client's connection is gone.
        setToWaiting(kMessagePollMilliseconds);
        return;
    }
    m_closing = SmartPtr<WebSocketConnection>();
    startReconnection(ReconnectDelay{m_settings.m_initialDelayMsec, m_settings.m_incrementFactorMsec,
                                     m_settings.m_randomDelayMsec});
}

// Begins one series of attempts: the count starts at 0 and the host hears Reconnecting once. Later
// attempts go from processReconnection straight back to reconnect, so they do not repeat the
// notification.
void JobManageConnection::startReconnection(const ReconnectDelay& delay)
{
    m_delay = delay;
    m_attempt = 0;
    pushNotification(m_client.getNotificationClient(), NotificationCorServices(NotificationCorServicesType::Reconnecting));
    setStep(&JobManageConnection::reconnect, "JobManageConnection::reconnect");
    // The wait comes before the first attempt too, computed for attempt 0; reconnect runs when it
    // is over.
    setToWaiting(m_delay.compute(m_attempt));
}

void JobManageConnection::reconnect()
{
    // Asked at every attempt, because the session may have ended during the wait. The job then
    // ends as a success: not opening again is the expected outcome, not a failure.
    if (!m_client.getSession().hasValidSession()) {
        CORSERVICES_LOG(LogLevel::Info, LogCategory::Connection,
                        "The session ended: the notification connection is not opened again.");
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return;
    }
    // Before the opening too: the connection tells its listeners it is connected before this job hears it opened,
    // and a host that looks then must not be shown a view of before the gap.
    dropWhatAGapMayHaveChanged(m_client.getSession());
    m_reconnection = m_client.reopenConnection(m_params, m_settings);
    waitAsync(m_reconnection, &JobManageConnection::processReconnection, "JobManageConnection::processReconnection");
}

void JobManageConnection::processReconnection()
{
    if (m_reconnection.hasSucceeded()) {
        m_attempt = 0;
        // Cleared a second time because a view read between the first clearing and the opening may
        // already have missed a change that no notification told of.
        dropWhatAGapMayHaveChanged(m_client.getSession());
        setStep(&JobManageConnection::checkMessageAvailability, "JobManageConnection::checkMessageAvailability");
        return;
    }
    // The session ended or the connection was terminated meanwhile: nothing to open again, nothing to tell.
    if (ConnectionClient::endedByTermination(m_reconnection.getError())) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return;
    }
    // Counted after the failure, so the next wait is computed for attempt 1, then 2, and so on.
    ++m_attempt;
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Connection,
                    "Opening the notification connection again failed (attempt " << m_attempt << "): "
                                                                                 << m_reconnection.getError().m_message);
    // With the default maximum of 2, the first failure makes the count 1 and leads to another
    // wait; the second makes it 2 and ends the job. A maximum of 0 is raised to 1, so it behaves
    // like a single attempt.
    if (m_attempt >= std::max<std::uint32_t>(m_settings.m_maxCount, 1)) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Connection,
                        "The notification connection could not be opened again after " << m_attempt << " attempts");
        // The host is told before the job completes, and the job then ends with the error of the
        // last attempt.
        tellGivenUp(m_client.getNotificationClient());
        reportError(m_reconnection.getError());
        return;
    }
    setStep(&JobManageConnection::reconnect, "JobManageConnection::reconnect");
    setToWaiting(m_delay.compute(m_attempt));
}

}  // namespace corservices
