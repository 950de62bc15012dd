// The shared session data of a facade's remote logs.
#include "corservices/core/log/RemoteLogSession.h"

#include "corservices/core/locks/LockLevels.h"

#include <corservices/core/locks/ScopedCS.h>

namespace corservices {

RemoteLogSession::RemoteLogSession()
    : m_lock("RemoteLogSession::m_lock", LockLevels::Unchecked), m_active(false), m_headerFields("{}")
{
}

bool RemoteLogSession::isActive() const
{
    ScopedCS hold(m_lock);
    return m_active;
}

Json RemoteLogSession::getJson() const
{
    ScopedCS hold(m_lock);
    return m_headerFields;
}

HttpHeader RemoteLogSession::getHeaders() const
{
    ScopedCS hold(m_lock);
    return m_httpHeaders;
}

void RemoteLogSession::activate(const Json& headerFields, const HttpHeader& httpHeaders)
{
    ScopedCS hold(m_lock);
    m_headerFields = headerFields;
    m_httpHeaders = httpHeaders;
    m_active = true;
}

void RemoteLogSession::deactivate()
{
    ScopedCS hold(m_lock);
    m_active = false;
}

}  // namespace corservices
