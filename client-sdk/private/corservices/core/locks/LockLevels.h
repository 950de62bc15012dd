// The one order in which the library's threads take its locks, as the levels the locks are built with. A level is
// one bit and a higher bit is an inner lock: a thread may take a checked lock only when its level is above every
// level it holds (LockChecker), so no two threads can wait for each other. Level 0 is never checked. A new lock needs
// a level above those of the locks held when it is taken and below those of the locks taken while it is held. The
// names are those the locks are built with.
#pragma once

#include <cstdint>

namespace corservices {

struct LockLevels {
    // "ThreadVariableLocks" (of each ThreadVariable), "jsonItemsManager", the lock of each JobManager
    // (named after the manager), which is held while a call starts and so takes locks of every level, and
    // "WebSocketEngine::m_workerLock", held while the websocket worker starts or stops, and
    // "WebSocketBufferPool::m_lock", which takes no other lock and is taken wherever a message is let go,
    // under any lock.
    static constexpr std::uint32_t Unchecked = 0;
    // "AuthenticationClient::createSession", "stateLock".
    static constexpr std::uint32_t Session = 0x1;
    // "FacadesManager".
    static constexpr std::uint32_t FacadesManager = 0x2;
    // "Execution Lock" of the library's scheduler, held while job steps run.
    static constexpr std::uint32_t Execution = 0x8;
    // "Queue Lock" of the scheduler.
    static constexpr std::uint32_t Queue = 0x10;
    // "Cache", "CacheBase", "HttpEngine::m_requestsLock". Below the calls' locks: a cache reads the state of its
    // calls while it holds its own lock.
    static constexpr std::uint32_t Cache = 0x20;
    // "AsyncResultBase::Internal::m_mutex".
    static constexpr std::uint32_t AsyncResult = 0x40;
    // "WebSocketConnection::m_tellingLock": held while a connection tells its state, which takes the queue's lock.
    static constexpr std::uint32_t ConnectionTelling = 0x4000000;
    // "FacadeInternal::m_criticalSection".
    static constexpr std::uint32_t Facade = 0x8000000;
    // "createPlayerStart" and the outer of the two "eventQueueCriticalSection" locks.
    static constexpr std::uint32_t EventQueueOuter = 0x10000000;
    // The inner "eventQueueCriticalSection", "HttpStreamContextData::m_lock" (a stream's buffers).
    static constexpr std::uint32_t EventQueueInner = 0x20000000;
    // "NotificationSourceRegistry": a listener handle holds it across its call on the source, which takes the
    // queue's lock, and a source is destroyed under it, possibly while the facade's lock is held. It shares the
    // bit of the inner event-queue locks, which are never held together with it.
    static constexpr std::uint32_t NotificationRegistry = 0x20000000;
    // The per-object locks of queues, registries, connections, requests and worker pools, taken last:
    // "NotificationEventHandler", "switchLock", "ConfigurationClient::ConfigurationClient",
    // "ConnectionClient::m_connectionCS", "requestQueueCriticalSection", "contextSection",
    // "HttpRequestContext::m_lock", "remoteLogQueueCriticalSection", "HttpTrafficStatisticFlow", "StreamRegistry",
    // "WebSocketStream::m_lock", "Local lock for Worker threads" and the unnamed lock of the HTTP engine.
    static constexpr std::uint32_t Innermost = 0x40000000;
};

}  // namespace corservices
