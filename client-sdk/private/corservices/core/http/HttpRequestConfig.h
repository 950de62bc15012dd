// How the outcome of one request is reported: the log category and description of the code that sent it, and
// what goes to the remote log (0 nothing, 1 failures, 2 every outcome).
#pragma once

#include <corservices/core/log/LogCategory.h>
#include <corservices/core/types/String.h>

namespace corservices {

struct HttpRequestConfig {
    enum RemoteLogMode : int {
        RemoteLogNothing = 0,
        RemoteLogFailures = 1,
        RemoteLogEverything = 2,
    };

    HttpRequestConfig(LogCategory::Enum category, const String& description, int remoteLogMode)
        : m_category(category), m_description(description), m_remoteLogMode(remoteLogMode)
    {
    }

    LogCategory::Enum m_category;
    String m_description;
    int m_remoteLogMode;
};

}  // namespace corservices
