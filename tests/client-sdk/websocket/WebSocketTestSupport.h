// Shared pieces of the websocket tests: the library started as a host starts it (scheduler, HTTP engine and
// websocket engine) under the test's TLS trust settings, connection options scaled down to test time, a queue
// standing in for the host's listener of the library's notifications, and a latch that holds the engine's worker
// between a connection reading as ended and the telling of its end.
#pragma once

#include "corservices/core/log/EventLog.h"
#include "corservices/core/notifications/NotificationQueue.h"
#include "corservices/core/websocket/WebSocketConnectionOptions.h"
#include "corservices/core/websocket/WebSocketEngine.h"

#include "tests/support/client-sdk/FirstArrivalGate.h"
#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/ResultWaits.h"
#include "tests/support/client-sdk/TestCertificateAuthority.h"
#include "tests/support/client-sdk/TlsTrustOverride.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/http/HttpConfig.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/services/notification/NotificationCorServices.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace cstest {

// Options with the waits of a test: a quick set-up time-out and close wait, no pings unless asked.
inline corservices::WebSocketConnectionOptions testOptions(const std::string& url)
{
    corservices::WebSocketConnectionOptions options(url.c_str());
    options.m_timeoutMsec = 5000;
    options.m_pingIntervalMsec = 0;
    options.m_closeWaitMsec = 300;
    return options;
}

// The library's notifications as a host listener sees them.
class StateListener {
public:
    StateListener()
        : m_queue(new (CORSERVICES_HERE) corservices::NotificationQueue<corservices::NotificationCorServices>()),
          m_listener(m_queue->registerListener())
    {
    }

    const corservices::SmartPtr<corservices::NotificationQueue<corservices::NotificationCorServices>>& queue() const
    {
        return m_queue;
    }
    // The types received so far, oldest first (taken out of the queue).
    std::vector<corservices::NotificationCorServicesType::Enum>& drain()
    {
        for (auto next = m_listener->popNotification(); next.isValid(); next = m_listener->popNotification())
            m_types.push_back(next->m_type);
        return m_types;
    }
    // Whether `type` was received, by now.
    bool heard(corservices::NotificationCorServicesType::Enum type)
    {
        const auto& types = drain();
        return std::find(types.begin(), types.end(), type) != types.end();
    }
    bool waitFor(corservices::NotificationCorServicesType::Enum type,
                 std::chrono::milliseconds timeout = cstest::kWaitDeadline)
    {
        return eventually([&] { return heard(type); }, timeout);
    }

private:
    corservices::SmartPtr<corservices::NotificationQueue<corservices::NotificationCorServices>> m_queue;
    corservices::SmartPtr<corservices::NotificationListener<corservices::NotificationCorServices>> m_listener;
    std::vector<corservices::NotificationCorServicesType::Enum> m_types;
};

// Holds the websocket engine's worker at its first connection end between the connection reading as ended and
// the telling of Disconnected, until released or for at most a bound, so that a test that fails never leaves the
// worker waiting. The engine watches through it for the latch's lifetime; its end waits until the worker left it.
class EndTellingLatch : public corservices::WebSocketEndWatch {
public:
    explicit EndTellingLatch(corservices::WebSocketEngine& engine) : m_engine(engine) { m_engine.setEndWatch(this); }
    ~EndTellingLatch()
    {
        // Released first: the removal waits for the worker to leave the watch.
        m_gate.release();
        m_engine.setEndWatch(nullptr);
    }
    EndTellingLatch(const EndTellingLatch&) = delete;
    EndTellingLatch& operator=(const EndTellingLatch&) = delete;

    // True once the worker stands at the latch, false when `timeout` passed first.
    bool waitUntilHeld(std::chrono::milliseconds timeout = kWaitDeadline) { return m_gate.waitUntilHeld(timeout); }
    void release() { m_gate.release(); }

private:
    void betweenEndAndTelling(const corservices::WebSocketConnection&) override { m_gate.arrive(); }

    corservices::WebSocketEngine& m_engine;
    cstest::FirstArrivalGate m_gate;
};

// The library as a host starts it, with the test CA as its only authority and "localhost" as the services' own
// domain with `pins`.
class WebSocketLibrary {
public:
    explicit WebSocketLibrary(const std::vector<Pin>& pins = {}) : m_trust(pins) {}

    corservices::WebSocketEngine& engine()
    {
        return corservices::InstancesManager::getInstanceNoCheck()->getWebsocketEngine();
    }
    LibraryInstance& instance() { return m_instance; }

private:
    JsonPools m_jsonPools;
    TlsTrustOverride m_trust;
    LibraryInstance m_instance{LibraryInstance::SchedulerThread::Running};
};

}  // namespace cstest
