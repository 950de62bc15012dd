// Level mapping and the gate of the library's remote logs.
#include "corservices/core/log/RemoteLoggerHelper.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/log/InstancesHelper.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/RemoteLoggerSdk.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/json/Json.h>

namespace corservices {

RemoteLogLevel::Enum RemoteLoggerHelper::getRemoteLoggerLevel(LogLevel::Enum level)
{
    switch (level) {
    case LogLevel::Debug:
    case LogLevel::Info:
    case LogLevel::Always:
        return RemoteLogLevel::Info;
    case LogLevel::Warning:
        return RemoteLogLevel::Warning;
    case LogLevel::Error:
        return RemoteLogLevel::Error;
    }
    CORSERVICES_CHECK(false, "Invalid log level!", "false");
    return RemoteLogLevel::None;
}

bool RemoteLoggerHelper::takesLevel(RemoteLogLevel::Enum threshold, RemoteLogLevel::Enum level)
{
    return threshold != RemoteLogLevel::None && level != RemoteLogLevel::None && level >= threshold;
}

bool RemoteLoggerHelper::isRemoteLogEnabled(FacadeInternal& facade, LogLevel::Enum level)
{
    return facade.getRemoteLoggerInstance().isLevelEnabled(level);
}

void RemoteLoggerHelper::sendIfEnabled(FacadeInternal& facade, LogLevel::Enum level, LogCategory::Enum category,
                                       const String& text)
{
    if (isRemoteLogEnabled(facade, level))
        InstancesHelper::sendRemoteLog(facade, level, category, text, Json("{}"));
}

void RemoteLoggerHelper::logAndSend(FacadeInternal& facade, LogLevel::Enum level, LogCategory::Enum category,
                                    const String& text)
{
    CORSERVICES_LOG(level, category, text);
    sendIfEnabled(facade, level, category, text);
}

}  // namespace corservices
