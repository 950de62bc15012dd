// The settings of the host's remote logs of one facade, set by each configuration the session takes: the level,
// the body limit, the game's own target URL (empty: the services' remote-log resource) and the retry settings of
// their posts.
#pragma once

#include "corservices/core/locks/CriticalSection.h"

#include <corservices/core/http/HttpRetryConfig.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/types/String.h>
#include <corservices/services/remoteLog/RemoteLogLevel.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class RemoteLoggerCustom : public RootObject {
public:
    RemoteLoggerCustom();
    RemoteLoggerCustom(const RemoteLoggerCustom&) = delete;
    RemoteLoggerCustom& operator=(const RemoteLoggerCustom&) = delete;

    bool isLevelEnabled(RemoteLogLevel::Enum level) const;

    RemoteLogLevel::Enum getLogLevel() const { return m_level.load(); }
    void setLogLevel(RemoteLogLevel::Enum level) { m_level.store(level); }
    std::uint32_t getTextMaxLength() const { return m_textMaxLength.load(); }
    void setTextMaxLength(std::uint32_t length) { m_textMaxLength.store(length); }
    String getUrl() const;
    void setUrl(const String& url);
    HttpRetryConfig getRetryConfig() const;
    void setRetryConfig(const HttpRetryConfig& config);

private:
    std::atomic<RemoteLogLevel::Enum> m_level;
    std::atomic<std::uint32_t> m_textMaxLength;
    mutable CriticalSection m_lock;
    String m_url;
    HttpRetryConfig m_retryConfig;
};

}  // namespace corservices
