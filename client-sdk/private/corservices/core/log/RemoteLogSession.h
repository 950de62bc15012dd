// What every remote-log record of a facade gets when its batch is sent: the session's fields ("applicationId",
// "applicationBuildId", "environment", "sessionId", "profileId") and the HTTP headers to post with. Shared by the
// facade's logger and every queued record; a new session replaces the values, which records still waiting then
// carry. Its own lock serialises that replacement with the send job reading it.
#pragma once

#include "corservices/core/locks/CriticalSection.h"

#include <corservices/core/http/HttpHeader.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/memory/RefCountedObject.h>

namespace corservices {

class RemoteLogSession : public RefCountedObject {
public:
    RemoteLogSession();

    bool isActive() const;
    // Copies taken under the lock: the session's fields, and the HTTP headers to post with.
    Json getJson() const;
    HttpHeader getHeaders() const;

    void activate(const Json& headerFields, const HttpHeader& httpHeaders);
    // The session ended: its fields stay for the records still waiting.
    void deactivate();

private:
    mutable CriticalSection m_lock;
    bool m_active;
    Json m_headerFields;
    HttpHeader m_httpHeaders;
};

}  // namespace corservices
