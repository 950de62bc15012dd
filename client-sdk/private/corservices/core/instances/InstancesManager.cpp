// The single instances manager.
#include "corservices/core/instances/InstancesManager.h"

#include "corservices/core/errors/FatalError.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/helpers/OpenSSLHelper.h"
#include "corservices/core/http/HttpEngine.h"
#include "corservices/core/locks/LockChecker.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/tasks/Scheduler.h"
#include "corservices/core/threads/RunningThreadCount.h"
#include "corservices/core/websocket/WebSocketEngine.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

// Keeps the one library instance by reference count and runs its background work from start to
// end. createInstance makes the instance, and init starts the scheduler, the TLS library and the
// engines in that order. Releasing the last reference stops them and takes the instance out of
// reach before it is destroyed. The getters for the scheduler and the engines return references
// and end the process when there is nothing to refer to, whereas getInstance can return null,
// which its callers have to check.
InstancesManager* InstancesManager::s_instance = nullptr;

InstancesManager* InstancesManager::getInstance()
{
    CORSERVICES_CHECK(s_instance != nullptr,
                      "This method must be called AFTER initializeSdk and configureSdk and before uninitialize",
                      "s_instance != 0");
    return s_instance;
}

InstancesManager* InstancesManager::getInstanceNoCheck()
{
    return s_instance;
}

void InstancesManager::createInstance()
{
    // A call that finds an instance still adds a reference, so each createInstance needs its own
    // releaseInstance.
    if (!s_instance)
        s_instance = new InstancesManager;
    if (s_instance)
        s_instance->incRefCount();
}

void InstancesManager::releaseInstance()
{
    // Kept in a local, because s_instance is cleared before the last reference is dropped through
    // it.
    InstancesManager* instance = s_instance;
    if (!instance)
        return;
    // The instance is unreachable before its destruction starts, so nothing logs into a log being destroyed. The
    // scheduler's thread reads the instance: it ends first, once every job has ended.
    if (instance->getRefCount() == 1) {
        instance->shutDownBackgroundWork();
        s_instance = nullptr;
    }
    instance->decRefCount();
}

InstancesManager::InstancesManager() : m_scheduler(nullptr), m_httpEngine(nullptr), m_websocketEngine(nullptr)
{
    LockChecker::createGlobals();
}

InstancesManager::~InstancesManager()
{
    // Normally gone already (releaseInstance). The scheduler's shutdown cancels every job and waits until its
    // queues are empty; its locks need the lock checker until then.
    shutDownBackgroundWork();
    LockChecker::destroyGlobals();
}

void InstancesManager::init()
{
    // The scheduler is the first object made, so it also serves as the mark that init has run.
    if (m_scheduler)
        return;
    // Comes before the scheduler starts its thread; a later reset would drop that thread from the
    // count.
    resetRunningThreadCount();
    m_scheduler = newObject<Scheduler>(CORSERVICES_HERE, LockLevels::Execution);
    OpenSSLHelper::initializeTlsLibrary();
    // The TLS library and the pinned keys are ready before the HTTP engine starts its threads,
    // which may need them from then on.
    fillPinningKeys();
    m_httpEngine = newObject<HttpEngine>(CORSERVICES_HERE, m_threadingConfig);
    CORSERVICES_CHECK(initializeHttpEngine(), "Unexpected result", "m_httpEngine->initialize(m_httpConfig) == true");
    m_websocketEngine = newObject<WebSocketEngine>(CORSERVICES_HERE);
}

void InstancesManager::fillPinningKeys()
{
    const TlsTrustSettings& trust = TlsTrustSettings::get();
    // assign replaces the whole list, and the end pointer lies one past the last key: a count of 3
    // copies keys 0 to 2, a count of 0 leaves the list empty.
    m_sslPinningKeys.assign(trust.m_pinningKeys, trust.m_pinningKeys + trust.m_pinningKeyCount);
}

// False both when there is no engine and when the engine fails to start.
bool InstancesManager::initializeHttpEngine()
{
    return m_httpEngine && m_httpEngine->initialize(m_httpConfig);
}

// On the usual way out this runs twice, from releaseInstance and again from the destructor, so its
// steps have to cope with being repeated.
void InstancesManager::shutDownBackgroundWork()
{
    // Shut down but not deleted yet: jobs hold references to the engine until the scheduler has
    // ended them.
    if (m_httpEngine)
        m_httpEngine->shutDown();
    if (m_websocketEngine)
        m_websocketEngine->releaseInstance();
    deleteObject(m_scheduler, CORSERVICES_HERE);
    if (m_httpEngine) {
        // With the scheduler gone no job can add a request, so a count above 0 means that one was
        // left behind.
        CORSERVICES_CHECK(m_httpEngine->getNumberOfRequests() == 0, "Unexpected result",
                          "m_httpEngine->getNumberOfRequests() == 0");
        deleteObject(m_httpEngine, CORSERVICES_HERE);
    }
    deleteObject(m_websocketEngine, CORSERVICES_HERE);
    // Last: deleting the engines still ends TLS connections, which may take OpenSSL's locks.
    OpenSSLHelper::uninitializeTlsLibrary();
}

HttpEngine& InstancesManager::getHttpEngine()
{
    CORSERVICES_CHECK(m_httpEngine != nullptr, "Unexpected result", "m_httpEngine != 0");
    // A reference cannot stand for "none", so if the check above lets the program go on, the
    // process ends here.
    if (!m_httpEngine)
        fatalError("the library instance has no HTTP engine");
    return *m_httpEngine;
}

void InstancesManager::replaceHttpEngine(HttpEngine* engine)
{
    InstancesManager* instance = getInstance();
    if (!instance)
        return;
    // The instance owns the new engine from here on and later frees it with deleteObject, so it
    // must be allocated to match. After a null, getHttpEngine ends the process.
    deleteObject(instance->m_httpEngine, CORSERVICES_HERE);
    instance->m_httpEngine = engine;
}

WebSocketEngine& InstancesManager::getWebsocketEngine()
{
    CORSERVICES_CHECK(m_websocketEngine != nullptr, "Unexpected result", "m_websocketEngine != 0");
    if (!m_websocketEngine)
        fatalError("the library instance has no websocket engine");
    return *m_websocketEngine;
}

void InstancesManager::replaceWebSocketEngine(WebSocketEngine* engine)
{
    InstancesManager* instance = getInstance();
    if (!instance)
        return;
    // Ownership passes to the instance here as well; the caller must not delete the engine it
    // handed in.
    deleteObject(instance->m_websocketEngine, CORSERVICES_HERE);
    instance->m_websocketEngine = engine;
}

Scheduler& InstancesManager::getScheduler()
{
    CORSERVICES_CHECK(m_scheduler != nullptr, "This method must be called AFTER initializeSdk and before uninitialize",
                      "m_scheduler != 0");
    if (!m_scheduler)
        fatalError("the library instance has no scheduler");
    return *m_scheduler;
}

String InstancesManager::getLocaleCode() const
{
    // The returned copy is built before the lock is released, so a concurrent setLocaleCode cannot
    // change it halfway.
    std::lock_guard<std::mutex> lock(m_localeCodeLock);
    return m_localeCode;
}

void InstancesManager::setLocaleCode(const String& code)
{
    std::lock_guard<std::mutex> lock(m_localeCodeLock);
    m_localeCode = code;
}

}  // namespace corservices
