// The single instances manager: its life from createInstance to the last releaseInstance, and what it owns.
#include <corservices/core/helpers/InstancesManager.h>

#include "corservices/ApplicationStateManager.h"
#include "corservices/core/chrono/ClockServer.h"
#include "corservices/core/chrono/ClockSystem.h"
#include "corservices/core/chrono/HighResolutionChrono.h"
#include "corservices/core/configs/ServicesDeployment.h"
#include "corservices/core/errors/FatalError.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/helpers/FacadesManager.h"
#include "corservices/core/helpers/LocaleCodeHolder.h"
#include "corservices/core/helpers/OpenSSLHelper.h"
#include "corservices/core/http/HttpClientImpl.h"
#include "corservices/core/http/HttpEngine.h"
#include "corservices/core/localization/SystemLanguageCode.h"
#include "corservices/core/locks/LockChecker.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/EventLog.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/network/TlsTrustSettings.h"
#include "corservices/core/notifications/NotificationSourceImpl.h"
#include "corservices/core/tasks/Scheduler.h"
#include "corservices/core/threads/RunningThreadCount.h"
#include "corservices/core/websocket/WebSocketEngine.h"
#include "corservices/services/cacheManager/CacheManager.h"
#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/EventGameInstance.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/Facade.h>
#include <corservices/core/http/HttpClient.h>
#include <corservices/core/memory/Allocation.h>

#include <atomic>

namespace corservices {

template class NotificationSource<StateNotification>;

namespace {

constexpr const char* kSdkVersion = "2017.Final.21";

// The version line goes out once per process, whatever configure and uninitialize cycles follow.
std::atomic<bool> s_versionLineWritten{false};

void writeVersionLine(const InstancesManager& instance)
{
    if (s_versionLineWritten.exchange(true))
        return;
    const String buildId = instance.getApplicationBuildId();
    CORSERVICES_LOG(LogLevel::Always, LogCategory::Core,
                    "CorServices SDK version: " << kSdkVersion << ", Application Id: " << instance.getApplicationId()
                                                << ", Target Environment: "
                                                << Environment::getString(instance.getEnvironment())
                                                << ", ApplicationBuildId: "
                                                << (buildId.isEmpty() ? String("Empty") : buildId));
}

Set<String> buildEventNames(const Vector<EventTypeInfo>& eventTypes)
{
    Set<String> names;
    for (const EventTypeInfo& info : eventTypes)
        names.insert(buildEventName(info.type, info.name));
    return names;
}

}  // namespace

std::atomic<InstancesManager*> InstancesManager::s_instance{nullptr};

InstancesManager* InstancesManager::getInstance()
{
    InstancesManager* instance = s_instance.load();
    CORSERVICES_CHECK(instance != nullptr,
                      "This method must be called AFTER initializeSdk and configureSdk and before uninitialize",
                      "s_instance != 0");
    return instance;
}

InstancesManager* InstancesManager::getInstanceNoCheck()
{
    return s_instance.load();
}

void InstancesManager::createInstance(const GameConfig& gameConfig, const SystemConfig& systemConfig)
{
    if (!s_instance.load()) {
        InstancesManager* instance = new (CORSERVICES_HERE) InstancesManager(gameConfig, systemConfig);
        if (!instance)
            failOutOfMemory(sizeof(InstancesManager), CORSERVICES_HERE);
        s_instance.store(instance);
        instance->init();
    }
    InstancesManager& instance = *s_instance.load();
    writeVersionLine(instance);
    CORSERVICES_CHECK(gameConfig.m_environment == instance.m_environment, "Target environment shall be the same",
                      "gameConfig.m_environment == s_instance->m_environment");
    instance.incRefCount();
}

UninitializeResult::Enum InstancesManager::releaseInstance()
{
    InstancesManager* instance = s_instance.load();
    if (instance && instance->getRefCount() > 0) {
        if (instance->getRefCount() > 1) {
            instance->decRefCount();
        } else {
            if (!instance->m_jobsCanceled) {
                CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core, "releaseInstance canceling jobs");
                instance->m_jobsCanceled = true;
                instance->m_scheduler->cancelAll(1);
            }
            instance->m_websocketEngine->releaseInstance();
            if (!instance->m_scheduler->areQueuesEmpty()) {
                CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core, "releaseInstance false");
                return UninitializeResult::PendingJobs;
            }
            CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core, "releaseInstance deleting scheduler");
            // The instance is unreachable before its destruction starts, so nothing logs into a log being
            // destroyed.
            s_instance.store(nullptr);
            instance->decRefCount();
        }
    }
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core, "releaseInstance true");
    return UninitializeResult::Success;
}

InstancesManager::InstancesManager(const GameConfig& gameConfig, const SystemConfig& systemConfig)
    : m_environment(gameConfig.m_environment),
      m_threadingConfig(systemConfig.m_threadingConfig),
      m_eventLog(newObject<EventLog>(CORSERVICES_HERE)),
      m_applicationId(gameConfig.m_applicationId),
      m_secretKey(gameConfig.m_secretKey),
      m_facadesManager(nullptr),
      m_scheduler(nullptr),
      m_httpConfig(systemConfig.m_httpConfig),
      m_httpEngine(nullptr),
      m_websocketEngine(nullptr),
      m_systemClock(newObject<ClockSystem>(CORSERVICES_HERE, ClockSystem::getTime())),
      m_serverClock(nullptr),
      m_eventGameInstance(nullptr),
      m_applicationBuildId(gameConfig.m_applicationBuildId),
      m_applicationStateManager(nullptr),
      m_suspendChrono(nullptr),
      m_jobsCanceled(false),
      m_deployment(newObject<ServicesDeployment>(CORSERVICES_HERE, systemConfig.m_servicesConfig))
{
    if (!m_eventLog || !m_systemClock || !m_deployment)
        fatalError("no memory for the library instance");
    m_eventGameInstance = newObject<EventGameInstance>(CORSERVICES_HERE, gameConfig.m_applicationBuildId,
                                                       gameConfig.m_gameVersion, gameConfig.m_gameStartData,
                                                       buildEventNames(gameConfig.m_eventTypes),
                                                       String(gameConfig.m_applicationId));
}

InstancesManager::~InstancesManager()
{
    deleteObject(m_eventGameInstance, CORSERVICES_HERE);
    deleteObject(m_applicationStateManager, CORSERVICES_HERE);
    deleteObject(m_facadesManager, CORSERVICES_HERE);
    // Every request still held completes (cancelled) before the jobs that sent them go with the scheduler; the
    // engine itself goes after the scheduler, once no job can refer to it.
    if (m_httpEngine)
        m_httpEngine->shutDown();
    deleteObject(m_scheduler, CORSERVICES_HERE);
    if (m_httpEngine) {
        CORSERVICES_CHECK(m_httpEngine->getNumberOfRequests() == 0, "Unexpected result",
                          "m_httpEngine->getNumberOfRequests() == 0");
        deleteObject(m_httpEngine, CORSERVICES_HERE);
    }
    deleteObject(m_websocketEngine, CORSERVICES_HERE);
    // After the engines: deleting them still ends TLS connections, which may take OpenSSL's locks.
    OpenSSLHelper::uninitializeTlsLibrary();
    deleteObject(m_suspendChrono, CORSERVICES_HERE);
    deleteObject(m_serverClock, CORSERVICES_HERE);
    deleteObject(m_systemClock, CORSERVICES_HERE);
    deleteObject(m_deployment, CORSERVICES_HERE);
    deleteObject(m_eventLog, CORSERVICES_HERE);
    LockChecker::destroyGlobals();
}

void InstancesManager::init()
{
    LockChecker::createGlobals();
    resetRunningThreadCount();
    m_suspendChrono = newObject<HighResolutionChrono>(CORSERVICES_HERE, 0);
    m_facadesManager = newObject<FacadesManager>(CORSERVICES_HERE);
    m_applicationStateManager = newObject<ApplicationStateManager>(CORSERVICES_HERE);
    m_scheduler = newObject<Scheduler>(CORSERVICES_HERE, LockLevels::Execution);
    if (!m_suspendChrono || !m_facadesManager || !m_applicationStateManager || !m_scheduler)
        fatalError("no memory for the library instance");
    OpenSSLHelper::initializeTlsLibrary();
    fillPinningKeys();
    m_httpEngine = newObject<HttpEngine>(CORSERVICES_HERE, m_threadingConfig);
    CORSERVICES_CHECK(initializeHttpEngine(), "Unexpected result", "m_httpEngine->initialize(m_httpConfig) == true");
    m_websocketEngine = newObject<WebSocketEngine>(CORSERVICES_HERE);
    setLocaleCode(getDefaultLocaleCode());
    m_serverClock = newObject<ClockServer>(CORSERVICES_HERE);
    if (!m_websocketEngine || !m_serverClock)
        fatalError("no memory for the library instance");
}

void InstancesManager::fillPinningKeys()
{
    const TlsTrustSettings& trust = TlsTrustSettings::get();
    m_sslPinningKeys.assign(trust.m_pinningKeys, trust.m_pinningKeys + trust.m_pinningKeyCount);
}

bool InstancesManager::initializeHttpEngine()
{
    return m_httpEngine && m_httpEngine->initialize(m_httpConfig);
}

ListenerHandler<StateNotification> InstancesManager::createNotificationListener()
{
    return m_stateNotificationSource.createListener();
}

String InstancesManager::getLocaleCode() const
{
    const SmartPtr<LocaleCodeHolder> holder = m_localeCodeHolder;
    return holder.isValid() ? holder->getCode() : String();
}

void InstancesManager::setLocaleCode(const String& code)
{
    m_localeCodeHolder = SmartPtr<LocaleCodeHolder>(newObject<LocaleCodeHolder>(CORSERVICES_HERE, code));
    if (!m_facadesManager)
        return;
    for (const SmartPtr<FacadeInternal>& facade : m_facadesManager->getFacades())
        CacheManager::clearCaches(*facade, nullptr);
}

SmartPtr<LocaleCodeHolder> InstancesManager::getLocaleCodeHolder() const
{
    return m_localeCodeHolder;
}

FacadesManager& InstancesManager::getFacadesManager()
{
    CORSERVICES_CHECK(m_facadesManager != nullptr, "This method must be called AFTER initializeSdk and before uninitialize",
                      "m_facadesManager != 0");
    if (!m_facadesManager)
        fatalError("the library instance has no facades manager");
    return *m_facadesManager;
}

Scheduler& InstancesManager::getScheduler()
{
    CORSERVICES_CHECK(m_scheduler != nullptr, "This method must be called AFTER initializeSdk and before uninitialize",
                      "m_scheduler != 0");
    if (!m_scheduler)
        fatalError("the library instance has no scheduler");
    return *m_scheduler;
}

HttpEngine& InstancesManager::getHttpEngine()
{
    CORSERVICES_CHECK(m_httpEngine != nullptr, "Unexpected result", "m_httpEngine != 0");
    if (!m_httpEngine)
        fatalError("the library instance has no HTTP engine");
    return *m_httpEngine;
}

WebSocketEngine& InstancesManager::getWebsocketEngine()
{
    CORSERVICES_CHECK(m_websocketEngine != nullptr, "Unexpected result", "m_websocketEngine != 0");
    if (!m_websocketEngine)
        fatalError("the library instance has no websocket engine");
    return *m_websocketEngine;
}

ClockServer& InstancesManager::getServerClock()
{
    CORSERVICES_CHECK(m_serverClock != nullptr, "This method must be called AFTER initializeSdk and before uninitialize",
                      "m_serverClock != 0");
    if (!m_serverClock)
        fatalError("the library instance has no server clock");
    return *m_serverClock;
}

EventGameInstance& InstancesManager::getEventGameInstance()
{
    CORSERVICES_CHECK(m_eventGameInstance != nullptr, "unexpected state of InstancesManager::getEventGameInstance",
                      "m_eventGameInstance != 0");
    if (!m_eventGameInstance)
        fatalError("the library instance has no game instance");
    return *m_eventGameInstance;
}

ApplicationStateManager& InstancesManager::getApplicationStateManager()
{
    CORSERVICES_CHECK(m_applicationStateManager != nullptr,
                      "This method must be called AFTER initializeSdk and before uninitialize",
                      "m_applicationStateManager != 0");
    if (!m_applicationStateManager)
        fatalError("the library instance has no application state manager");
    return *m_applicationStateManager;
}

std::uint64_t InstancesManager::getSuspendedTime() const
{
    return m_suspendChrono->getElapsed();
}

void InstancesManager::resetSuspendChrono()
{
    m_suspendChrono->resetState();
}

void InstancesManager::replaceHttpEngine(HttpEngine* engine)
{
    InstancesManager* instance = getInstance();
    if (!instance)
        return;
    deleteObject(instance->m_httpEngine, CORSERVICES_HERE);
    instance->m_httpEngine = engine;
}

void InstancesManager::replaceWebSocketEngine(WebSocketEngine* engine)
{
    InstancesManager* instance = getInstance();
    if (!instance)
        return;
    deleteObject(instance->m_websocketEngine, CORSERVICES_HERE);
    instance->m_websocketEngine = engine;
}

HttpClientImpl& InstancesManager::getFacadeHttpClientImpl(FacadeInternal& facade)
{
    return *facade.getHttpClient().getHttpClientImpl();
}

void InstancesManager::setFacadeHttpClientImpl(Facade& facade, HttpClientImpl* impl)
{
    facade.getHttpClient().setHttpClientImpl(impl);
}

bool InstancesManager::isOfficialServicesUrl(const String& url)
{
    return TlsTrustSettings::get().acceptsCredentials(url);
}

}  // namespace corservices
