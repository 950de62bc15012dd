// The conversion of a remote-log level text of the configuration into a remote level.
#pragma once

#include <corservices/core/types/String.h>
#include <corservices/services/remoteLog/RemoteLogLevel.h>

namespace corservices {

struct ConfigInfoSdk_BF {
    // The first of "None", "Info", "Warning", "Error" that the text contains (letter case ignored); None, with a
    // Warning line, when it contains none of them.
    static RemoteLogLevel::Enum getRemoteLoggerLogLevel(const String& text);
};

}  // namespace corservices
