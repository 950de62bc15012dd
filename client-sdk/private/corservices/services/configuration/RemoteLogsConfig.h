// The remote-log block of the library's configuration: the level and body limit of the library's own remote
// logs, and the level, body limit and target URL of the game's (the host's) remote logs. Levels are remote levels
// (0 none, 1 info, 2 warning, 3 error); with the defaults neither producer sends anything.
#pragma once

#include <corservices/core/types/String.h>
#include <corservices/services/remoteLog/RemoteLogLevel.h>

#include <cstdint>

namespace corservices {

struct RemoteLogsConfig {
    static constexpr std::int32_t kDefaultMaxTextLength = 32768;

    RemoteLogsConfig()
        : m_corservicesLogLevel(RemoteLogLevel::None),
          m_corservicesMaxTextLength(kDefaultMaxTextLength),
          m_prodLogLevel(RemoteLogLevel::None),
          m_prodMaxTextLength(kDefaultMaxTextLength)
    {
    }

    RemoteLogLevel::Enum m_corservicesLogLevel;
    std::int32_t m_corservicesMaxTextLength;
    RemoteLogLevel::Enum m_prodLogLevel;
    std::int32_t m_prodMaxTextLength;
    String m_remoteLogCustomUrl;
};

}  // namespace corservices
