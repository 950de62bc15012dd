// The remote log as the library's code asks for it: the remote level of a log level, whether a facade's remote
// logger takes a level, and the sending of one text at a level when it does.
#pragma once

#include <corservices/core/log/LogCategory.h>
#include <corservices/core/log/LogLevel.h>
#include <corservices/core/types/String.h>
#include <corservices/services/remoteLog/RemoteLogLevel.h>

namespace corservices {

class FacadeInternal;

struct RemoteLoggerHelper {
    // The names of the remote-log levels, by RemoteLogLevel::Enum: how records print their level and how the
    // configuration writes it.
    static constexpr const char* kLevelNames[] = {"None", "Info", "Warning", "Error"};

    // Debug, Info and Always are Info; Warning and Error themselves; anything else None, reported.
    static RemoteLogLevel::Enum getRemoteLoggerLevel(LogLevel::Enum level);
    // A remote logger set to `threshold` takes a record of `level` when neither is None and the record's level is
    // at least the threshold.
    static bool takesLevel(RemoteLogLevel::Enum threshold, RemoteLogLevel::Enum level);
    static bool isRemoteLogEnabled(FacadeInternal& facade, LogLevel::Enum level);
    // Sends `text` (no fields) when the facade's remote logger takes the level.
    static void sendIfEnabled(FacadeInternal& facade, LogLevel::Enum level, LogCategory::Enum category,
                              const String& text);
    // The line of the library's log, then sendIfEnabled.
    static void logAndSend(FacadeInternal& facade, LogLevel::Enum level, LogCategory::Enum category,
                           const String& text);
};

}  // namespace corservices
