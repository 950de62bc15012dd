// Launch, wait, settle. The thread wakes the job when it ends, so the wait is short; the poll is a fallback.
#include "corservices/core/websocket/JobWebSocketOpenConnection.h"

#include "corservices/core/http/HttpEngine.h"
#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/network/Socket.h"
#include "corservices/core/tasks/Scheduler.h"
#include "corservices/core/threads/BrokenPipeSignal.h"
#include "corservices/core/threads/TimedWait.h"
#include "corservices/core/websocket/WebSocketEngine.h"
#include "corservices/core/websocket/WebSocketStream.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

constexpr std::uint64_t kOpenPollMilliseconds = 50;

HttpEngineConfigHandle currentHttpConfig()
{
    InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    return instance ? instance->getHttpEngine().getConfig() : HttpEngineConfigHandle();
}

ThreadingConfig currentThreadingConfig()
{
    const InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    return instance ? instance->getThreadingConfig() : ThreadingConfig();
}

}  // namespace

JobWebSocketOpenConnection::JobWebSocketOpenConnection(
    AsyncResultInternal<SmartPtr<WebSocketConnection>>& callerResult, WebSocketEngine& engine,
    const WebSocketConnectionOptions& options, const SmartPtr<NotificationQueue<NotificationCorServices>>& stateQueue)
    : JobAsync<SmartPtr<WebSocketConnection>>(
          callerResult, Job::Step(&JobWebSocketOpenConnection::startConnection, "JobWebSocketOpenConnection::startConnection"), 0),
      m_engine(engine),
      m_options(options),
      m_config(currentHttpConfig()),
      m_stateQueue(stateQueue),
      m_stream(newObject<WebSocketStream>(CORSERVICES_HERE, options)),
      m_thread("WSResolve", currentThreadingConfig()),
      m_connectionThreadRunning(false),
      m_connectionThreadDone(false)
{
}

JobWebSocketOpenConnection::~JobWebSocketOpenConnection()
{
    // Only a set-up still under way is stopped: a stream handed over lives on with its connection.
    if (m_stream.isValid() && m_connectionThreadRunning.load())
        m_stream->setConnected(false);
    m_thread.wait(WaitWithoutLimit);
    deleteObject(m_outcome.socket, CORSERVICES_HERE);
}

void JobWebSocketOpenConnection::startConnection()
{
    if (!m_stream.isValid()) {
        reportError(ErrorDetails(HttpErrors::CONNECTION_FAILED, "No memory for a websocket stream", CORSERVICES_HERE));
        return;
    }
    m_connectionThreadRunning.store(true);
    if (!m_thread.launch(this, &JobWebSocketOpenConnection::connectAsync, 0)) {
        m_connectionThreadRunning.store(false);
        reportError(ErrorDetails(HttpErrors::CONNECTION_FAILED, "The websocket thread did not start", CORSERVICES_HERE));
        return;
    }
    setStep(&JobWebSocketOpenConnection::waitConnection, "JobWebSocketOpenConnection::waitConnection");
    setToWaiting(kOpenPollMilliseconds);
}

void JobWebSocketOpenConnection::connectAsync(int)
{
    // The TLS handshake writes through OpenSSL's socket layer.
    blockBrokenPipeSignal();
    m_outcome = WebSocketConnector::connect(m_options, m_config.getConfig(), &m_stream->getAbortRequest());
    m_connectionThreadDone.store(true);
    InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    Scheduler* scheduler = instance ? instance->getSchedulerNoCheck() : nullptr;
    if (scheduler)
        scheduler->wakeUpJob(*this);
}

void JobWebSocketOpenConnection::waitConnection()
{
    if (!m_connectionThreadDone.load()) {
        setToWaiting(kOpenPollMilliseconds);
        return;
    }
    setStep(&JobWebSocketOpenConnection::processConnectionOutcome,
            "JobWebSocketOpenConnection::processConnectionOutcome");
}

void JobWebSocketOpenConnection::processConnectionOutcome()
{
    m_thread.wait(WaitWithoutLimit);
    m_connectionThreadRunning.store(false);
    if (isCanceled()) {
        reportError(ErrorDetails(Errors::CANCELED, "Job cancelled", CORSERVICES_HERE));
        return;
    }
    const SmartPtr<WebSocketConnection> connection(
        newObject<WebSocketConnection>(CORSERVICES_HERE, m_stream, m_stateQueue));
    if (!connection.isValid()) {
        reportError(ErrorDetails(HttpErrors::CONNECTION_FAILED, "No memory for a websocket connection", CORSERVICES_HERE));
        return;
    }
    if (m_outcome.code != Errors::SUCCESS) {
        connection->setRefusal(m_outcome.status, m_outcome.body);
        setCallerResult(connection);
        reportError(ErrorDetails(m_outcome.code, m_outcome.message, CORSERVICES_HERE));
        return;
    }
    m_stream->attach(m_outcome.socket, m_outcome.firstBytes);
    m_outcome.socket = nullptr;
    if (!m_engine.registerConnection(connection)) {
        m_stream->abort();
        reportError(ErrorDetails(HttpErrors::ENGINE_STOPPED, "The websocket engine is stopped", CORSERVICES_HERE));
        return;
    }
    CORSERVICES_LOG(LogLevel::Info, LogCategory::Websocket,
                    "Websocket connected to " << URLInfo::getLoggableUrl(m_options.m_url));
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), connection);
}

void JobWebSocketOpenConnection::cancelImpl()
{
    if (m_stream.isValid())
        m_stream->setConnected(false);
}

bool JobWebSocketOpenConnection::isCancelable() const
{
    return !m_connectionThreadRunning.load();
}

}  // namespace corservices
