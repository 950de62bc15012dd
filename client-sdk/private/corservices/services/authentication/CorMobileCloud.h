// The per-device value ("umtk") that the maker's mobile game-configuration service keeps for a game: read, set
// and reset by GET requests with query parameters, independent of the session. The blocking forms wait for the
// reply and must not be called from a thread the library needs to complete it (a job step, the HTTP engine); the
// "Ex" forms return the reply's result at once.
#pragma once

#include "corservices/services/FacadeInterface.h"

#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/String.h>

namespace corservices {

class CorMobileCloud {
public:
    explicit CorMobileCloud(const FacadeInterface& facade) : m_facade(facade) {}
    CorMobileCloud(const CorMobileCloud& other) : m_facade(other.m_facade) {}
    CorMobileCloud& operator=(const CorMobileCloud&) = delete;

    // The value; empty when the request failed or did not answer 200.
    String getValue(const String& deviceId);
    AsyncResult<HttpResponse> getValueEx(const String& deviceId);
    // The federated id the service answers with; empty when the request failed or did not answer 200.
    String setValue(const String& deviceId, const String& value);
    AsyncResult<HttpResponse> setValueEx(const String& deviceId, const String& value);
    String resetValue(const String& deviceId);
    AsyncResult<HttpResponse> resetValueEx(const String& deviceId);

    // The text of the first member of the reply's "private" object (of its first top-level member).
    static String getValueFromBody(const String& body);

private:
    AsyncResult<HttpResponse> send(const char* action, const String& deviceId,
                                   const Vector<std::pair<String, String>>& extraParameters);
    // The reply's body when it answered 200, else empty.
    static String waitForBody(AsyncResult<HttpResponse> reply);

    FacadeInterface m_facade;
};

}  // namespace corservices
