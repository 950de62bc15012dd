// The library's own remote logs of one facade: records of the levels the configuration enables, queued while the
// facade has a valid session, kept in a short offline list (at most 10, the oldest dropped) before it has one and
// queued when the session becomes active. The session's fields and HTTP headers are shared by every record.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/log/FlumeLog.h"
#include "corservices/core/log/RemoteLogQueue.h"
#include "corservices/core/log/RemoteLogSession.h"

#include <corservices/core/containers/Queue.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/log/LogCategory.h>
#include <corservices/core/log/LogLevel.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/services/remoteLog/RemoteLogLevel.h>

#include <atomic>
#include <cstdint>
#include <deque>

namespace corservices {

class FacadeInterface;
class FacadeInternal;

class RemoteLoggerSdk : public RootObject {
public:
    static constexpr std::size_t kMaximumOfflineLogs = 10;

    explicit RemoteLoggerSdk(FacadeInternal& facade);
    RemoteLoggerSdk(const RemoteLoggerSdk&) = delete;
    RemoteLoggerSdk& operator=(const RemoteLoggerSdk&) = delete;

    // RemoteLoggerHelper::takesLevel with this logger's level.
    bool isLevelEnabled(RemoteLogLevel::Enum level) const;
    bool isLevelEnabled(LogLevel::Enum level) const;

    // Neither tests the level: producers ask isRemoteLogEnabled first.
    void sendRemoteLog(RemoteLogLevel::Enum level, LogCategory::Enum category, const String& text);
    void sendRemoteLog(RemoteLogLevel::Enum level, LogCategory::Enum category, const Json& fields, const String& text);
    void enqueueLog(RemoteLogLevel::Enum level, LogCategory::Enum category, FlumeLog& log);

    // The facade's session became valid: the session's fields and REST headers go to every record, and the
    // offline records are queued.
    void onActiveSession(FacadeInterface& facade);
    // The facade's session ended.
    void onSessionEnded();
    void flushOfflineLogs();

    RemoteLogLevel::Enum getLogLevel() const { return m_level.load(); }
    void setLogLevel(RemoteLogLevel::Enum level) { m_level.store(level); }
    std::uint32_t getTextMaxLength() const { return m_textMaxLength.load(); }
    void setTextMaxLength(std::uint32_t length) { m_textMaxLength.store(length); }
    const SmartPtr<RemoteLogSession>& getSession() const { return m_session; }

private:
    FacadeInternal& m_facade;
    std::atomic<RemoteLogLevel::Enum> m_level;
    std::atomic<std::uint32_t> m_textMaxLength;
    SmartPtr<RemoteLogQueue> m_queue;
    const SmartPtr<RemoteLogSession> m_session;
    CriticalSection m_offlineLock;
    std::deque<FlumeLog, ContainerAllocator<FlumeLog>> m_offlineLogs;
};

}  // namespace corservices
