// The host's remote log of one facade: records of the levels the configuration enables for the game are sent to
// the game's remote-log target while the facade has a session (without one they are dropped).
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/services/remoteLog/RemoteLog.h>
#include <corservices/services/remoteLog/RemoteLogLevel.h>

namespace corservices {

class FacadeInternal;
class RemoteLogQueue;

class CORSERVICES_API RemoteLogClient : public RootObject {
public:
    using Level = RemoteLogLevel::Enum;

    ~RemoteLogClient();
    RemoteLogClient(const RemoteLogClient&) = delete;
    RemoteLogClient& operator=(const RemoteLogClient&) = delete;

    // The level the configuration sets for the game's records.
    Level getLevel() const;
    void sendRemoteLog(Level level, const RemoteLog& log);

    // The library's own.
    CORSERVICES_INTERNAL explicit RemoteLogClient(FacadeInternal& facade);

private:
    FacadeInternal& m_facade;
    SmartPtr<RemoteLogQueue> m_queue;
};

}  // namespace corservices
