// The library's one instance, from configureSdk to the last uninitializeSdk: it owns what every facade shares
// (the log, the scheduler with its worker thread, the HTTP and websocket engines, the clocks, the list of facades,
// the application state, the locale code and the game's identity). The host reaches it through getInstance for
// the state notifications and the locale code; the rest is the library's own.
#pragma once

#include <corservices/Export.h>
#include <corservices/StateNotification.h>
#include <corservices/core/configs/Environment.h>
#include <corservices/core/configs/GameConfig.h>
#include <corservices/core/configs/SystemConfig.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/host/Lifetime.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/notifications/ListenerHandler.h>
#include <corservices/core/notifications/NotificationSource.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace corservices {

class ApplicationStateManager;
class ClockServer;
class ClockSystem;
class EventGameInstance;
class EventLog;
class Facade;
class FacadeInternal;
class FacadesManager;
class HighResolutionChrono;
class HttpClientImpl;
class HttpEngine;
class LocaleCodeHolder;
class Scheduler;
class ServicesDeployment;
class WebSocketEngine;

class CORSERVICES_API InstancesManager : public RefCountedObject {
public:
    using PinningKey = std::array<unsigned char, 32>;

    // The instance; with none, reported as a failed check and null.
    static InstancesManager* getInstance();
    // The instance, or null while the library is not configured; never reports anything.
    static InstancesManager* getInstanceNoCheck();

    // Makes and starts the instance when there is none, and adds one reference to it. Without configureSdk's
    // checks. Call from the host's thread while no other call of the library runs; uninitializeSdk releases it.
    static void createInstance(const GameConfig& gameConfig, const SystemConfig& systemConfig);
    // Drops one reference. The last one cancels every job (once) and waits for the scheduler to have nothing
    // left: PendingJobs until then, with nothing released; then the instance goes. The host releases through
    // uninitializeSdk, which also ends what the library set up around the instance.
    CORSERVICES_INTERNAL static UninitializeResult::Enum releaseInstance();

    // A listener of the state notifications the host's changeState calls send.
    ListenerHandler<StateNotification> createNotificationListener();

    // The locale code the library sends to the services. Setting it empties every facade's caches, whose answers
    // may be localised.
    String getLocaleCode() const;
    void setLocaleCode(const String& code);

    Environment::Enum getEnvironment() const { return m_environment; }
    const ApplicationId& getApplicationId() const { return m_applicationId; }
    String getApplicationBuildId() const { return m_applicationBuildId; }
    const ThreadingConfig& getThreadingConfig() const { return m_threadingConfig; }

    CORSERVICES_INTERNAL EventLog& getEventLog() { return *m_eventLog; }
    CORSERVICES_INTERNAL FacadesManager& getFacadesManager();
    // The scheduler of every job, from the start to the instance's end; without it the process ends.
    CORSERVICES_INTERNAL Scheduler& getScheduler();
    CORSERVICES_INTERNAL Scheduler* getSchedulerNoCheck() const { return m_scheduler; }
    CORSERVICES_INTERNAL HttpEngine& getHttpEngine();
    CORSERVICES_INTERNAL WebSocketEngine& getWebsocketEngine();
    CORSERVICES_INTERNAL ClockServer& getServerClock();
    CORSERVICES_INTERNAL ClockSystem& getSystemClock() const { return *m_systemClock; }
    CORSERVICES_INTERNAL EventGameInstance& getEventGameInstance();
    CORSERVICES_INTERNAL ApplicationStateManager& getApplicationStateManager();
    CORSERVICES_INTERNAL NotificationSource<StateNotification>& getStateNotificationSource()
    {
        return m_stateNotificationSource;
    }
    // The locale code as the facades' views copy it: replaced whole by setLocaleCode.
    CORSERVICES_INTERNAL SmartPtr<LocaleCodeHolder> getLocaleCodeHolder() const;
    CORSERVICES_INTERNAL const String& getSecretKey() const { return m_secretKey; }
    CORSERVICES_INTERNAL const ServicesDeployment& getServicesDeployment() const { return *m_deployment; }
    // The keys pinned for the services' own domain.
    CORSERVICES_INTERNAL const Vector<PinningKey>& getSSLPinningKeys() const { return m_sslPinningKeys; }
    // Nanoseconds since the suspension began, and the restart of that measure.
    CORSERVICES_INTERNAL std::uint64_t getSuspendedTime() const;
    CORSERVICES_INTERNAL void resetSuspendChrono();
    // Called by every dispatch pass of the scheduler; nothing to do.
    CORSERVICES_INTERNAL void updateAndCheckSchedulerTimers() {}

    // Test hooks: delete the instance's engine and take `engine` in its place.
    CORSERVICES_INTERNAL static void replaceHttpEngine(HttpEngine* engine);
    CORSERVICES_INTERNAL static void replaceWebSocketEngine(WebSocketEngine* engine);
    // The implementation behind a facade's HTTP client (created with the client), and its replacement.
    CORSERVICES_INTERNAL static HttpClientImpl& getFacadeHttpClientImpl(FacadeInternal& facade);
    CORSERVICES_INTERNAL static void setFacadeHttpClientImpl(Facade& facade, HttpClientImpl* impl);
    // Whether the URL may receive the session's credentials: its host is the services' own domain or a name below
    // it, reached over TLS.
    CORSERVICES_INTERNAL static bool isOfficialServicesUrl(const String& url);

private:
    CORSERVICES_INTERNAL InstancesManager(const GameConfig& gameConfig, const SystemConfig& systemConfig);
    CORSERVICES_INTERNAL ~InstancesManager() override;

    CORSERVICES_INTERNAL void init();
    CORSERVICES_INTERNAL void fillPinningKeys();
    CORSERVICES_INTERNAL bool initializeHttpEngine();

    // Read by the library's own threads (the scheduler's dispatch passes) until the instance has stopped them.
    CORSERVICES_INTERNAL static std::atomic<InstancesManager*> s_instance;

    Environment::Enum m_environment;
    ThreadingConfig m_threadingConfig;
    EventLog* m_eventLog;
    ApplicationId m_applicationId;
    String m_secretKey;
    FacadesManager* m_facadesManager;
    Scheduler* m_scheduler;
    HttpConfig m_httpConfig;
    HttpEngine* m_httpEngine;
    WebSocketEngine* m_websocketEngine;
    ClockSystem* m_systemClock;
    ClockServer* m_serverClock;
    EventGameInstance* m_eventGameInstance;
    String m_applicationBuildId;
    ApplicationStateManager* m_applicationStateManager;
    SmartPtr<LocaleCodeHolder> m_localeCodeHolder;
    HighResolutionChrono* m_suspendChrono;
    bool m_jobsCanceled;
    NotificationSource<StateNotification> m_stateNotificationSource;
    Vector<PinningKey> m_sslPinningKeys;
    // Where the services are, and what their connections trust, for the instance's life.
    ServicesDeployment* m_deployment;
};

}  // namespace corservices
