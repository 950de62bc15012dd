// The library-wide instance that exists between configureSdk and uninitializeSdk. It owns what every facade
// shares; so far that is the library's log, the services' clock, the scheduler of every job, the HTTP engine and
// the websocket engine.
// configureSdk creates it, then init() starts what runs in the background; until the configuration exists,
// createInstance takes no configuration, the threads run with the default threading configuration and the HTTP
// engine with the default HTTP settings.
#pragma once

#include "corservices/core/chrono/ClockServer.h"
#include "corservices/core/log/EventLog.h"
#include "corservices/core/network/TlsTrustSettings.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/http/HttpConfig.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/threads/ThreadingConfig.h>
#include <corservices/core/types/String.h>

#include <mutex>

namespace corservices {

class HttpEngine;
class Scheduler;
class WebSocketEngine;

class InstancesManager : public RefCountedObject {
public:
    // The instance; with none, reported as a failed check and null.
    static InstancesManager* getInstance();
    // The instance, or null while the library is not configured; never reports anything.
    static InstancesManager* getInstanceNoCheck();

    // Makes the instance when there is none, and adds one reference to it. Call from the host's thread while no
    // other call of the library runs.
    static void createInstance();
    // Drops one reference; the last one destroys the instance. Without an instance it does nothing.
    static void releaseInstance();

    // Starts the instance's background work: the count of running library threads starts again from 0, the
    // scheduler starts its thread, the pinned keys are loaded, the HTTP engine starts its threads and the
    // websocket engine is made (it starts its worker with its first connection). Later calls do nothing.
    void init();

    EventLog& getEventLog() { return m_eventLog; }
    ClockServer& getServerClock() { return m_serverClock; }
    // The scheduler that runs every job of the library, from init() to the instance's end. Without it, reported
    // as a failed check and the process ends.
    Scheduler& getScheduler();
    // The scheduler, or null before init(); never reports anything.
    Scheduler* getSchedulerNoCheck() const { return m_scheduler; }
    const ThreadingConfig& getThreadingConfig() const { return m_threadingConfig; }
    // The HTTP engine, from init() to the instance's end. Without it, reported as a failed check and the process
    // ends.
    HttpEngine& getHttpEngine();
    // Test hook: deletes the instance's HTTP engine and takes `engine` in its place.
    static void replaceHttpEngine(HttpEngine* engine);
    // The websocket engine, from init() to the instance's end. Without it, reported as a failed check and the
    // process ends.
    WebSocketEngine& getWebsocketEngine();
    // Test hook: deletes the instance's websocket engine and takes `engine` in its place.
    static void replaceWebSocketEngine(WebSocketEngine* engine);
    // The keys pinned for the services' own domain, loaded by init().
    const Vector<TlsTrustSettings::PinningKey>& getSSLPinningKeys() const { return m_sslPinningKeys; }
    // Called by every dispatch pass of the scheduler; nothing to do yet.
    void updateAndCheckSchedulerTimers() {}

    // The locale code the library sends to the services. Jobs read it on worker threads while the host may change
    // it, so readers get a copy taken under a lock.
    String getLocaleCode() const;
    void setLocaleCode(const String& code);

private:
    InstancesManager();
    ~InstancesManager() override;

    void fillPinningKeys();
    bool initializeHttpEngine();
    // Every request still held completes (cancelled) and every websocket connection ends before the jobs that
    // use them are cancelled with the scheduler; the engines themselves go last, once no job can refer to them.
    void shutDownBackgroundWork();

    static InstancesManager* s_instance;

    EventLog m_eventLog;
    ClockServer m_serverClock;
    ThreadingConfig m_threadingConfig;
    HttpConfig m_httpConfig;
    Scheduler* m_scheduler;
    HttpEngine* m_httpEngine;
    WebSocketEngine* m_websocketEngine;
    Vector<TlsTrustSettings::PinningKey> m_sslPinningKeys;
    mutable std::mutex m_localeCodeLock;
    String m_localeCode;
};

}  // namespace corservices
