// The facade is used only under the lock, which detach takes before the facade's client goes.
#include "corservices/core/http/HttpRemoteReporter.h"

#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/RemoteLoggerHelper.h"
#include "corservices/core/log/SecretMask.h"

#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/types/String.h>

namespace corservices {

HttpRemoteReporter::HttpRemoteReporter(FacadeInternal* facade)
    : m_lock("HttpRemoteReporter::m_lock", LockLevels::Unchecked), m_facade(facade)
{
}

void HttpRemoteReporter::report(LogLevel::Enum level, LogCategory::Enum category, const String& text)
{
    ScopedCS hold(m_lock);
    if (m_facade)
        RemoteLoggerHelper::sendIfEnabled(*m_facade, level, category, maskSecrets(text));
}

void HttpRemoteReporter::detach()
{
    ScopedCS hold(m_lock);
    m_facade = nullptr;
}

}  // namespace corservices
