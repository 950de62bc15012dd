// Request, reply, upgrade. The session's headers go with the upgrade only to the services' own hosts: the reply
// may name any host, and credentials never leave for a host they were not issued for.
#include "corservices/services/notification/JobInitiateConnection.h"

#include "corservices/core/errors/RestServerFault.h"
#include "corservices/core/http/HttpEngine.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/json/JsonInteger.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/websocket/WebSocketConnectionOptions.h"
#include "corservices/core/websocket/WebSocketProtocol.h"
#include "corservices/services/notification/ConnectionClient.h"
#include "corservices/services/notification/ConnectionSession.h"
#include "corservices/services/notification/NotificationWireNames.h"
#include "corservices/services/notification/WebSocketClient.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/http/HttpPost.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/json/JsonWriter.h>

#include <algorithm>

namespace corservices {

namespace {

// The services' own host over TLS; never a "ws://" URL, where the ticket would travel in clear.
bool acceptsCredentials(const String& url)
{
    // Without a library instance there is no engine configuration to ask, so the answer is no: the
    // upgrade then goes out without the session's headers instead of failing.
    InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    return instance && instance->getHttpEngine().getConfig().getConfig().acceptsCredentials(url);
}

}  // namespace

// The sequence gets an empty first step, because the work begins in startRequest. The parameters
// and settings are copied, so the caller's may change afterwards; the client is held by reference
// and must outlive the job.
JobInitiateConnection::JobInitiateConnection(AsyncResultInternal<void*>& callerResult, ConnectionClient& client,
                                             const NotificationParams& params, const ConnectionSettings& settings,
                                             bool startsConnectionJob, std::uint64_t terminationCount)
    : JobSequence<void*>(callerResult, Job::Step(), 0),
      m_client(client),
      m_params(params),
      m_settings(settings),
      m_startsConnectionJob(startsConnectionJob),
      m_terminationCount(terminationCount)
{
}

JobInitiateConnection::~JobInitiateConnection() = default;

String JobInitiateConnection::buildRequestBody(const NotificationParams& params, const SpaceId& gameSpaceId)
{
    Vector<String> types;
    types.push_back(NotificationWireNames::kConfigurationUpdate);
    types.push_back(NotificationWireNames::kMaintenance);
    types.push_back(NotificationWireNames::kSecondaryStoreUpdate);
    for (const NotificationWireNames::ClubType& club : NotificationWireNames::kClubTypes)
        types.push_back(club.name);
    // The game's own types go in as given, after the library's. JobManageConnection compares the
    // incoming types in the same order, library names first.
    types.insert(types.end(), params.m_customNotificationTypes.begin(), params.m_customNotificationTypes.end());
    Vector<String> spaces;
    for (const SpaceId& space : params.m_spaceIds)
        spaces.push_back(space);
    // The game's space is sent once and only when it is valid. With the spaces A and B, a game
    // space B sends A, B; a game space C sends A, B, C; an invalid one adds nothing.
    if (gameSpaceId.isValid() && std::find(params.m_spaceIds.begin(), params.m_spaceIds.end(), gameSpaceId) == params.m_spaceIds.end())
        spaces.push_back(gameSpaceId);
    JsonWriter body;
    body[NotificationWireNames::kRequestTypes] = types;
    if (!params.m_obj.isEmpty())
        body[NotificationWireNames::kRequestObj] = params.m_obj;
    body[NotificationWireNames::kRequestSpaces] = spaces;
    return body.renderContent(JsonWriter::Unformatted);
}

// When this returns true the result has already been reported, so the calling step must return at
// once and touch nothing more.
bool JobInitiateConnection::endWhenTerminated()
{
    if (m_client.isOpeningCurrent(m_terminationCount))
        return false;
    CORSERVICES_LOG(LogLevel::Info, LogCategory::Connection,
                    "The notification connection was terminated while it opened; its opening ends.");
    reportError(ErrorDetails(ConnectionErrorHandler::kDefaultErrorCode, ConnectionClient::kTerminatedText, CORSERVICES_HERE));
    return true;
}

// Each step reads the session's headers before it asks whether it may go on (isOpeningCurrent), so the headers it
// sends are those of the session the opening was started for, never those of a session cleared meanwhile.
void JobInitiateConnection::startRequest()
{
    ConnectionSession& session = m_client.getSession();
    HttpHeader headers = session.getRestHeaders();
    if (endWhenTerminated())
        return;
    headers["Content-Type"] = "application/json";
    // The result is kept in a member because openWebsocket, which runs once the request has ended,
    // reads the reply from it.
    m_request = session.sendRequest(
        HttpPost(session.getNotificationResourceUrl(), headers, buildRequestBody(m_params, session.getGameSpaceId())),
        LogCategory::Connection, "JobInitiateConnection");
    waitAsync(m_request, &JobInitiateConnection::openWebsocket, "JobInitiateConnection::openWebsocket");
}

void JobInitiateConnection::openWebsocket()
{
    const HttpHeader headers = m_client.getSession().getRestHeaders();
    if (endWhenTerminated())
        return;
    // A request that failed passes its own error on unchanged. failWithStatus is for a reply that
    // did arrive but whose status is not a success.
    if (!m_request.hasSucceeded()) {
        reportError(m_request.getError());
        return;
    }
    const HttpResponse& reply = m_request.getResult();
    const String body = reply.getBodyAsString();
    if (!reply.isSuccessStatusCode()) {
        failWithStatus(reply.getStatusCode(), body, "The notification service refused the connection");
        return;
    }
    String url;
    const Json document(body);
    // A reply that is no JSON, or has no readable URL, gives an empty URL here, so one check of
    // host and scheme below covers those cases as well as a malformed address.
    const URLInfo info(document[NotificationWireNames::kReplyUrl].getValue(url) ? url : String());
    if (info.getHost().isEmpty() || (info.getScheme() != "ws" && info.getScheme() != "wss")) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Connection,
                        "The notification service's reply names no websocket URL");
        reportError(ErrorDetails(ConnectionErrorHandler::kDefaultErrorCode,
                                 "The notification service's reply names no websocket URL", CORSERVICES_HERE));
        return;
    }
    WebSocketConnectionOptions options(url);
    if (acceptsCredentials(url))
        options.m_headers = headers;
    options.m_timeoutMsec = m_settings.m_timeoutInitialMsec;
    // A setting of 0 leaves the ping interval the options came with; 30 becomes 30000. The value
    // is widened before the multiplication, since a 32-bit product would wrap from 4294968 seconds
    // on.
    if (m_settings.m_pingIntervalSec != 0)
        options.m_pingIntervalMsec = std::uint64_t(m_settings.m_pingIntervalSec) * 1000;
    // Told Connected only once the client makes it the session's (processOpening): a termination before that, while
    // the upgrade is answered, leaves the host hearing nothing of it.
    options.m_withholdsState = true;
    m_opening = m_client.getWebsocketClient().openConnection(options);
    waitAsync(m_opening, &JobInitiateConnection::processOpening, "JobInitiateConnection::processOpening");
}

void JobInitiateConnection::processOpening()
{
    if (!m_opening.hasSucceeded()) {
        // A failed opening may still carry its connection, which then holds the HTTP answer to the
        // upgrade. A status of 0 means there is no such answer to judge, and the opening's own
        // error is reported instead.
        const SmartPtr<WebSocketConnection>& refused = m_opening.getResult();
        if (refused.isValid() && refused->getRefusalStatus() != 0) {
            failWithStatus(refused->getRefusalStatus(), refused->getRefusalBody(),
                           "The notification websocket refused the upgrade");
            return;
        }
        reportError(m_opening.getError());
        return;
    }
    // False means the websocket is open but the client did not take it, so this job is the one
    // that must close it before it ends.
    if (!m_client.setConnectionUnlessTerminated(m_opening.getResult(), m_params, m_terminationCount)) {
        CORSERVICES_LOG(LogLevel::Info, LogCategory::Connection,
                        "The notification connection was terminated while it opened; closing it.");
        m_client.getWebsocketClient().closeConnection(m_opening.getResult(), WebSocketCloseCode::Normal);
        reportError(ErrorDetails(ConnectionErrorHandler::kDefaultErrorCode, ConnectionClient::kTerminatedText,
                                 CORSERVICES_HERE));
        return;
    }
    // This must come after the connection was set: the first step of the connection job ends the
    // job at once when the client has no valid connection.
    if (m_startsConnectionJob)
        m_client.startConnectionJob(m_params, m_settings);
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

void JobInitiateConnection::cancelImpl()
{
    if (m_opening.hasSucceeded())
        m_client.getWebsocketClient().closeConnection(m_opening.getResult(), WebSocketCloseCode::Normal);
}

// Builds the same kind of fault for a refused request and a refused upgrade, so that both are
// judged by the same retry rule, then logs it and completes the job with it.
void JobInitiateConnection::failWithStatus(std::uint32_t status, const String& body, const String& message)
{
    RestServerFault fault;
    fault.m_sdkErrorCode = m_errorHandler.getDefaultErrorCode();
    fault.m_sdkErrorMessage = message + " (HTTP " + String::getText(static_cast<unsigned int>(status)) + ")";
    fault.m_logLevel = m_errorHandler.getLogLevel();
    fault.m_logCategory = m_errorHandler.getLogCategory();
    fault.m_httpCode = status;
    const Json document(body);
    std::int32_t serviceErrorCode = 0;
    // A body without an integer "errorCode" is noted as an unexpected format and the fault keeps
    // its initial service code, so the retry check then has only the HTTP status to go by.
    fault.m_unexpectedFormat = !readJsonInteger(document["errorCode"], serviceErrorCode);
    if (!fault.m_unexpectedFormat)
        fault.m_errorCode = static_cast<std::uint32_t>(serviceErrorCode);
    document["message"].getValue(fault.m_message);
    m_errorHandler.ensureErrorCodesInitialized();
    m_errorHandler.handleServerError(fault);
    // This runs before the logging and the report so that both carry the mark. If the check finds
    // 503 retryable, a refused upgrade reads "Recoverable websocket connection error : The
    // notification websocket refused the upgrade (HTTP 503)".
    m_errorHandler.adjustError(fault);
    CORSERVICES_LOG(fault.m_logLevel, fault.m_logCategory, fault.m_sdkErrorMessage);
    reportError(ErrorDetails(fault.m_sdkErrorCode, fault.m_sdkErrorMessage, CORSERVICES_HERE));
}

}  // namespace corservices
