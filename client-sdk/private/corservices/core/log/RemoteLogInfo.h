// One entry of a remote-log queue: the record, its level, the session data of its facade and whether the library
// (rather than the host) produced it.
#pragma once

#include "corservices/core/log/FlumeLog.h"
#include "corservices/core/log/RemoteLogSession.h"

#include <corservices/core/memory/SmartPtr.h>
#include <corservices/services/remoteLog/RemoteLogLevel.h>

namespace corservices {

struct RemoteLogInfo {
    RemoteLogInfo(RemoteLogLevel::Enum logLevel, const SmartPtr<RemoteLogSession>& logSession, const FlumeLog& record,
                  bool fromSdk)
        : level(logLevel), session(logSession), log(record), isSdk(fromSdk)
    {
    }
    RemoteLogInfo(const RemoteLogInfo& other) = default;
    RemoteLogInfo& operator=(const RemoteLogInfo&) = delete;

    RemoteLogLevel::Enum level;
    SmartPtr<RemoteLogSession> session;
    FlumeLog log;
    bool isSdk;
};

}  // namespace corservices
