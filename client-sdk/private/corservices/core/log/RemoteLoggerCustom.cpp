// The host's remote-log settings of a facade.
#include "corservices/core/log/RemoteLoggerCustom.h"

#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/RemoteLoggerHelper.h"
#include "corservices/services/configuration/RemoteLogsConfig.h"

#include <corservices/core/locks/ScopedCS.h>

namespace corservices {

RemoteLoggerCustom::RemoteLoggerCustom()
    : m_level(RemoteLogLevel::None),
      m_textMaxLength(RemoteLogsConfig::kDefaultMaxTextLength),
      m_lock("RemoteLoggerCustom::m_lock", LockLevels::Unchecked),
      m_retryConfig(2, HttpRetryConfig::RetryParam(5000, 5000, 5000), HttpRetryConfig::TimeoutParam(10000, 5000))
{
}

bool RemoteLoggerCustom::isLevelEnabled(RemoteLogLevel::Enum level) const
{
    return RemoteLoggerHelper::takesLevel(m_level.load(), level);
}

String RemoteLoggerCustom::getUrl() const
{
    ScopedCS hold(m_lock);
    return m_url;
}

void RemoteLoggerCustom::setUrl(const String& url)
{
    ScopedCS hold(m_lock);
    m_url = url;
}

HttpRetryConfig RemoteLoggerCustom::getRetryConfig() const
{
    ScopedCS hold(m_lock);
    return m_retryConfig;
}

void RemoteLoggerCustom::setRetryConfig(const HttpRetryConfig& config)
{
    ScopedCS hold(m_lock);
    m_retryConfig = config;
}

}  // namespace corservices
