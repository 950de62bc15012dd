// The event client's implementation.
#include "corservices/services/event/EventClientImpl.h"

#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/RemoteLoggerHelper.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/services/event/EventGameInstance.h"
#include "corservices/services/event/jobs/JobPeriodicPushPlayTime.h"
#include "corservices/services/event/jobs/JobQueueAndSendEvents.h"
#include "corservices/services/event/jobs/JobRequestEventsConfig.h"
#include "corservices/services/event/jobs/JobRequestUnsentEvents.h"
#include "corservices/services/event/jobs/JobSendEventsPeriodic.h"
#include "corservices/services/event/jobs/JobStartEventSession.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

namespace {

constexpr std::uint64_t kEventNotificationExpiryMilliseconds = 120000;
constexpr unsigned int kLargestPlayTimeSeconds = 2147483647u;
constexpr std::uint64_t kNanosecondsPerPlayTimeSecond = 1000000000ull;
constexpr Errors::ErrorCode kEndOfGameCalled = 2821;

Set<String> unsentEventTypesOfInstance()
{
    Set<String> names;
    if (InstancesManager* instance = InstancesManager::getInstanceNoCheck())
        names = instance->getEventGameInstance().getEventNames();
    names.insert("game.start");
    names.insert("player.start");
    return names;
}

AsyncResult<void*> completedEventResult(const char* description, Errors::ErrorCode code, const char* message)
{
    AsyncResultInternal<void*> result(description);
    result.setToComplete(ErrorDetails(code, message, nullptr, static_cast<std::uint32_t>(-1)));
    return result;
}

}  // namespace

EventClientImpl::EventClientImpl(FacadeInternal& facade)
    : m_facade(facade),
      m_unsentEventTypes(unsentEventTypesOfInstance()),
      m_resultsLock("EventClientImpl::m_resultsLock", LockLevels::Unchecked),
      m_sessionStart("EventClientImpl async #1"),
      m_periodicSend("EventClientImpl async #3"),
      m_periodicPlayTime("EventClientImpl async #4"),
      m_send("EventClientImpl async #6"),
      m_configRequest("EventClientImpl async #7"),
      m_pop("EventClientImpl async"),
      m_isPeriodicJobRunning(false),
      m_playTimeArming(0),
      m_configLock("EventClientImpl::m_eventConfig", LockLevels::Innermost),
      m_notifications(kEventNotificationExpiryMilliseconds)
{
    m_queue.pushNewPlayerStart();
}

EventClientImpl::~EventClientImpl()
{
    m_isPeriodicJobRunning.store(false);
    for (AsyncResult<void*>* result :
         {&m_sessionStart, &m_periodicSend, &m_periodicPlayTime, &m_send, &m_configRequest})
        result->cancel();
    m_pop.cancel();
}

void EventClientImpl::replaceResult(AsyncResult<void*>& slot, const AsyncResult<void*>& replacement)
{
    AsyncResult<void*> replaced;
    {
        ScopedCS hold(m_resultsLock);
        replaced = slot;
        slot = replacement;
    }
    replaced.cancel();
}

AsyncResult<void*> EventClientImpl::readResult(const AsyncResult<void*>& slot) const
{
    ScopedCS hold(m_resultsLock);
    return slot;
}

PushEventResult::Enum EventClientImpl::pushEvent(const EventInfoBase& event)
{
    if (m_facade.getManager().isEventSystemStopped())
        return PushEventResult::EventSystemStopped;
    if (readPop().isProcessing()) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Event,
                        "A EventClient::popUnsentEvents is currently in progress.The events pushed while undergoing "
                        "this operation will not be part of the save data.");
    }
    const String& name = EventInfoBaseProxy::getName(event);
    if (!isEventPushable(EventInfoBaseProxy::getType(event), name)) {
        CORSERVICES_LOG(LogLevel::Info, LogCategory::Event, "(EventConfigFiltering) Rejecting event on push: " << name);
        return PushEventResult::Success;
    }
    const PushEventResult::Enum pushed = m_queue.pushEvent(event);
    reportDroppedEvents();
    return pushed;
}

void EventClientImpl::reportDroppedEvents()
{
    if (m_queue.takeDropReport() != 0)
        pushNotification(EventNotification(EventNotificationType::EventsNotSent, EventNotification::kEventsDropped));
}

bool EventClientImpl::isEventPushable(EventType::Enum type, const String& eventName) const
{
    if (m_facade.getManager().isEventSystemStopped())
        return false;
    if (type == EventType::PlayerPosition && !isPeriodicJobRunning())
        return false;
    return isEventAllowed(eventName);
}

void EventClientImpl::updatePlayTimeClock(unsigned int seconds)
{
    if (seconds > kLargestPlayTimeSeconds) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Event,
                        "The playtime total shouldn't be more than 70 year (in seconds) since the json format doesn't "
                        "support uint32 values. The given value will be ignore.");
        return;
    }
    std::int32_t unarmed = 0;
    if (readResult(m_periodicPlayTime).isAvailable() && !m_queue.isPlayTimeSet() &&
        m_playTimeArming.compare_exchange_strong(unarmed, 1))
        startPeriodicPushPlayTimeNolock();
    m_queue.setPlayTimeClock(static_cast<std::uint64_t>(seconds) * kNanosecondsPerPlayTimeSecond);
}

void EventClientImpl::pushNotification(const EventNotification& notification)
{
    m_notifications.getInternal().pushNotification(notification);
}

void EventClientImpl::setEventsParms(const SessionConfig::EventsParms& parms)
{
    m_playerStartCustomData = parms.m_customData.renderContent(Json::Unformatted);
}

// Events of earlier runs are sent before the ones of this run, record by record in the order the host kept them.
void EventClientImpl::queueUnsentEvents(const String& previousEventSessions)
{
    if (previousEventSessions.isEmpty())
        return;
    const EventConfigInfo config = getEventConfig();
    const char* text = previousEventSessions.getUtf8();
    const std::uint64_t length = previousEventSessions.getLength();
    Vector<EventRequestPtr> read;
    std::uint64_t position = 0;
    while (position < length) {
        const EventRequestPtr request = EventRequest::parseUnsentFormat(text, length, position, config);
        if (request.isValid())
            read.push_back(request);
    }
    // Each goes to the front in turn: the last read first, so the first read ends up in front.
    for (auto request = read.rbegin(); request != read.rend(); ++request)
        queueRequest(*request);
}

AsyncResult<String> EventClientImpl::popUnsentEvents(const String& previousSessions)
{
    if (m_facade.getManager().isEventSystemStopped()) {
        AsyncResultInternal<String> refused("corservices::EventClientImpl::popUnsentEvents");
        refused.setToComplete(ErrorDetails(kEndOfGameCalled, "Cannot call this method once popUnsentEventsEndOfGame is called",
                                           CORSERVICES_HERE));
        return refused;
    }
    ScopedCS hold(m_resultsLock);
    if (m_pop.isProcessing()) {
        RemoteLoggerHelper::logAndSend(m_facade, LogLevel::Error, LogCategory::Event,
                                       "EventClient popUnsentEvents() called twice while previous call still "
                                       "processing.  Multiple parallel calls on popUnsentEvents() are not allowed.");
        return m_pop;
    }
    AsyncResultInternal<String> result("corservices::EventClientImpl::popUnsentEvents");
    result.startTask(
        SmartPtr<Job>(newObject<JobRequestUnsentEvents>(CORSERVICES_HERE, result, m_facade, previousSessions)));
    m_pop = result;
    return m_pop;
}

String EventClientImpl::popUnsentEventsEndOfGame(const String& previousSessions)
{
    SessionManager& manager = m_facade.getManager();
    manager.setEventSystemStopped();
    setIsPeriodicJobRunning(false, true);
    readPop().cancel();
    getSend().cancel();
    queueUnsentEvents(previousSessions);
    return exportUnsentRequests(String(manager.getSessionInfo().getSessionId()));
}

String EventClientImpl::exportUnsentRequests(const String& playerSessionId)
{
    String text;
    for (const EventRequestPtr& request : getRequests(playerSessionId))
        text += request->exportToUnsentFormat(m_unsentEventTypes);
    return text;
}

void EventClientImpl::startEventSession(const Vector<PopulationInfo>& populations)
{
    AsyncResultInternal<void*> result("corservices::EventClientImpl::startEventSession");
    replaceResult(m_sessionStart, result);
    result.startTask(SmartPtr<Job>(newObject<JobStartEventSession>(CORSERVICES_HERE, result, m_facade, populations)));
}

void EventClientImpl::setPlayerStartData(const Vector<PopulationInfo>& populations)
{
    m_queue.setPlayerStartData(populations, m_playerStartCustomData);
}

AsyncResult<void*> EventClientImpl::getSend() const
{
    return readResult(m_send);
}

AsyncResult<String> EventClientImpl::readPop() const
{
    ScopedCS hold(m_resultsLock);
    return m_pop;
}

AsyncResult<void*> EventClientImpl::getEventSessionStart() const
{
    return readResult(m_sessionStart);
}

void EventClientImpl::endEventSession()
{
    stopPeriodicSend();
    CORSERVICES_LOG(LogLevel::Info, LogCategory::Event, " Generate new playerStart");
    readResult(m_sessionStart).cancel();
    resetPlayTime();
    m_queue.pushNewPlayerStart();
}

AsyncResult<void*> EventClientImpl::sendEvents()
{
    if (!m_facade.getAuthenticationClient().hasValidSessionInfo() || !m_facade.isConfigurationReady()) {
        const AsyncResult<void*> refused =
            completedEventResult("corservices::EventClientImpl::sendEvents", 258, "Player is not authenticated.");
        replaceResult(m_send, refused);
        return refused;
    }
    ScopedCS hold(m_resultsLock);
    if (m_send.isProcessing())
        return m_send;
    if (!m_facade.getManager().getFeatureSwitchInternal().isEnabled(FeatureSwitchId::Event)) {
        m_send = completedEventResult("corservices::EventClientImpl::sendEvents", 2,
                                      "Skipping the sending of events to the server since the feature switch is "
                                      "disabled.");
        return m_send;
    }
    AsyncResultInternal<void*> result("corservices::EventClientImpl::sendEvents");
    result.startTask(
        SmartPtr<Job>(newObject<JobQueueAndSendEvents>(CORSERVICES_HERE, result, m_facade, m_sessionStart)));
    m_send = result;
    return m_send;
}

AsyncResult<void*> EventClientImpl::requestEventConfig()
{
    ScopedCS hold(m_resultsLock);
    if (!getEventConfig().isAvailable() && !m_configRequest.isProcessing()) {
        AsyncResultInternal<void*> result("corservices::EventClientImpl::requestEventConfig");
        result.startTask(SmartPtr<Job>(newObject<JobRequestEventsConfig>(CORSERVICES_HERE, result, m_facade)));
        m_configRequest = result;
    }
    return m_configRequest;
}

void EventClientImpl::setIsPeriodicJobRunning(bool running, bool log)
{
    if (log) {
        CORSERVICES_LOG(LogLevel::Info, LogCategory::Event,
                        "Set is periodic job running: " << (running ? "true" : "false"));
    }
    m_isPeriodicJobRunning.store(running);
}

void EventClientImpl::startPeriodicSend()
{
    setIsPeriodicJobRunning(false, true);
    AsyncResultInternal<void*> result("corservices::EventClientImpl::startPeriodicSend");
    replaceResult(m_periodicSend, result);
    result.startTask(SmartPtr<Job>(
        newObject<JobSendEventsPeriodic>(CORSERVICES_HERE, result, m_facade, getEventConfig().getSendPeriodMs())));
    setIsPeriodicJobRunning(true, true);
}

void EventClientImpl::stopPeriodicSend()
{
    CORSERVICES_LOG(LogLevel::Info, LogCategory::Event, "Stop the periodic event sending");
    setIsPeriodicJobRunning(false, true);
    readResult(m_periodicSend).cancel();
}

void EventClientImpl::startPeriodicPushPlayTimeNolock()
{
    AsyncResultInternal<void*> result("corservices::EventClientImpl::startPeriodicPushPlayTimeNolock");
    replaceResult(m_periodicPlayTime, result);
    result.startTask(SmartPtr<Job>(newObject<JobPeriodicPushPlayTime>(CORSERVICES_HERE, result, m_facade)));
}

void EventClientImpl::resumePeriodicPushPlayTime()
{
    if (m_queue.isPlayTimeSet())
        startPeriodicPushPlayTimeNolock();
}

void EventClientImpl::resetPlayTime()
{
    replaceResult(m_periodicPlayTime, AsyncResult<void*>("corservices::EventClientImpl::resetPlayTime"));
    m_queue.resetPlayTime();
    m_playTimeArming.store(0);
}

void EventClientImpl::notifySuspendedAwake(bool send, std::uint64_t suspendedNanoseconds)
{
    const bool isEndOfGame = m_facade.getManager().isEventSystemStopped();
    if (isEndOfGame && send) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Event,
                        "The current facade should send suspended events, but "
                        "EventClient::popUnsentEventEndOfGame() has been called on this Facade. Events are not sent.");
    }
    m_queue.notifySuspendedAwake(send && !isEndOfGame, suspendedNanoseconds);
    reportDroppedEvents();
}

void EventClientImpl::cancelPendingResults()
{
    setIsPeriodicJobRunning(false, false);
    readResult(m_periodicSend).cancel();
    readResult(m_periodicPlayTime).cancel();
}

void EventClientImpl::setEventConfig(const EventConfigInfo& config)
{
    ScopedCS hold(m_configLock);
    m_eventConfig = config;
}

EventConfigInfo EventClientImpl::getEventConfig() const
{
    ScopedCS hold(m_configLock);
    return m_eventConfig;
}

bool EventClientImpl::isEventAllowed(const String& eventName) const
{
    ScopedCS hold(m_configLock);
    return m_eventConfig.isEventAllowed(eventName);
}

void EventClientImpl::queueRequest(const EventRequestPtr& request)
{
    if (!request.isValid())
        return;
    request->setOffline();
    m_queue.queueRequest(request);
    reportDroppedEvents();
}

Vector<EventRequestPtr> EventClientImpl::getRequests(const String& playerSessionId)
{
    return m_queue.popRequests(playerSessionId, getEventConfig());
}

}  // namespace corservices
