// The view of one facade that a job works through, built when the job is made: the facade itself (kept alive by
// the view), the session as the session manager had published it then, the locale code then and the player's
// populations then. So the session and headers a job's requests carry never change under it, while views made
// later see the new ones. Every REST job is one (its second base); a job hands its own view to the jobs it starts.
//
// It also resolves the URLs of the REST resources, builds the REST headers, sends requests with the session's
// retry settings, signs the requests the services want signed, and starts the jobs of a client or a job.
#pragma once

#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/ResourceId.h"
#include "corservices/services/configuration/ConfigInfoSdk.h"
#include "corservices/services/profile/ProfileClient.h"

#include <corservices/core/configs/Environment.h>
#include <corservices/core/http/HttpHeader.h>
#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/http/HttpRetryConfig.h>
#include <corservices/core/log/LogCategory.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/authentication/AuthenticationNotification.h>
#include <corservices/services/authentication/SessionInfo.h>
#include <corservices/services/configuration/FeatureSwitchId.h>

#include <utility>

namespace corservices {

class ConnectionClient;
class FacadeInternal;
class HttpRequest;
class HttpRetryHandler;
struct HttpRequestConfig;
class LocaleCodeHolder;
class SessionManager;
struct ConfigInfo;

class FacadeInterface {
public:
    explicit FacadeInterface(FacadeInternal& facade);
    // Shares the facade and the session snapshot; takes the current locale code and populations.
    FacadeInterface(const FacadeInterface& other);
    FacadeInterface& operator=(const FacadeInterface&) = delete;
    ~FacadeInterface();

    FacadeInternal& getFacade() const { return *m_facade; }
    const SessionManager& getSession() const;
    SessionManager& getSessionManager() const;
    // The snapshot; without one, the session manager's current session.
    SessionInfo getSessionInfo() const;
    // The snapshot holds a session whose ticket has not expired.
    bool hasValidSession() const;
    // No snapshot, or the default session.
    bool hasDefaultSessionInfo() const;
    bool isConfigurationReady() const;
    // The session's switch, without the configuration-ready check.
    bool isSwitchEnabled(FeatureSwitchId::Enum id) const;
    bool getProfileClientFlag() const;
    String getPlatformConfig(const String& key) const;
    // The URL of a club service in the session's configuration (the name's letter case aside); the empty text,
    // with a Warning, when the configuration does not list it. A copy: the session's configuration may be replaced
    // while the caller holds it.
    String getClubServicesUrl(const String& name) const;
    // The same with its first "{env}" replaced by the environment's name.
    String getClubServicesUrl(const String& name, Environment::Enum environment) const;
    // The locale code the view took when it was made; empty without one.
    String getLocaleCode() const;
    ConfigInfoSdk getConfigInfoSdk() const;
    // The session's retry settings of REST calls ("httpParam" of the library's block once the configuration is
    // in; 2 retries, 5000/5000/5000, 10000/5000 before).
    HttpRetryConfig getHttpRetryConfig() const;
    // The same for the session of `session`.
    static HttpRetryConfig retryConfigOf(const SessionManager& session);
    // Takes the session manager's current snapshot (after the job installed a new session).
    void refreshSessionInfo();
    // Makes `session` the view's snapshot, for work on a session that is not installed.
    void useSessionInfo(const SessionInfo& session);

    // The URL of a resource in the environment (Automatic: the session's), with the library's version; empty,
    // with a Warning, when the configuration has no such resource.
    String getResourceUrl(ResourceId::Enum id, Environment::Enum environment = Environment::Automatic) const;
    // The same in the configuration and environment of `session`.
    static String resourceUrlOf(const SessionManager& session, ResourceId::Enum id, Environment::Enum environment);
    // One of the five built-in resources, which every configuration holds; a preflight flag of the host sends it to
    // the preflight environment.
    String getHardcodedResourceUrl(ResourceId::Enum id, Environment::Enum environment = Environment::Automatic) const;
    // The first occurrence of the placeholder replaced by the value.
    String getResourceUrl(ResourceId::Enum id, const char* placeholder, const String& value) const;
    String getResourceUrl(ResourceId::Enum id, const ProfileId& profileId) const;
    String getResourceUrl(ResourceId::Enum id, const SpaceId& spaceId) const;
    String getResourceUrl(ResourceId::Enum id, const UserId& userId) const;
    String getResourceUrl(ResourceId::Enum id, const String& postId) const;

    // The headers of a REST call: the common ones, and the session's id and ticket when the snapshot's session is
    // valid.
    HttpHeader getRestHeaders() const;
    // The headers of a call without a session.
    HttpHeader getCommonHeaders() const;
    // The two sets of headers from their parts, for a caller without a view: the session may be null.
    static HttpHeader buildRestHeaders(const SessionInfo* session, const LocaleCodeHolder* localeCodeHolder,
                                       const String& populations);
    static HttpHeader buildCommonHeaders(const LocaleCodeHolder* localeCodeHolder, const String& populations);

    // Sends through the facade's HTTP client with the session's retry settings. Session credentials go only to the
    // services' own domain: a request to another host is sent without its Authorization header (Warning line).
    AsyncResult<HttpResponse> sendRequest(const HttpRequest& request, LogCategory::Enum category,
                                          const String& description, int remoteLogMode) const;
    // The same with retry settings of the caller's own.
    AsyncResult<HttpResponse> sendRequest(const HttpRequest& request, const HttpRetryHandler& retryHandler,
                                          const HttpRequestConfig& requestConfig) const;
    // The same through `facade`'s HTTP client, for a caller without a view (which would hold the facade).
    static AsyncResult<HttpResponse> sendRequestThrough(FacadeInternal& facade, const HttpRequest& request,
                                                        const HttpRetryHandler& retryHandler,
                                                        const HttpRequestConfig& requestConfig);

    // Signs a POST with the session key and the game's secret key: false, and nothing signed, without a secret
    // key.
    bool signRequest(HttpRequest& request, const ProfileId& profileId, const SessionId& sessionId,
                     const String& sessionKey) const;
    // Adds "Cor-Signature-timestamp", "Cor-Signature" (Base64 of the HMAC-SHA256 of the method, URL, profile,
    // timestamp, minified body and session, joined by line feeds) and "x-forwarded-url".
    static void signRequest(HttpRequest& request, const String& sessionKey, const ProfileId& profile,
                            const SessionId& session, const String& secretKey);

    void setConfig(const ConfigInfo& config) const;
    void startCreateSessionRestPeriod() const;
    void pushAuthenticationNotification(const AuthenticationNotification& notification) const;
    // The session's population update (the profile part of the session manager), as a resume asks for it.
    AsyncResult<Vector<PopulationInfo>> updatePopulationData(const DynamicPopulationCustomParams& params) const;
    ConnectionClient& getConnectionClient() const;
    void initWebSocketOnLogin() const;
    void initWebSocketOnResume() const;

    // Starts a job J on `result`, built with a view of this view's facade and then `arguments`.
    template <class J, class R, class... Arguments>
    void launchJob(AsyncResultInternal<R>& result, Arguments&&... arguments) const
    {
        const FacadeInterface view(getFacade());
        J* job = newObject<J>(CORSERVICES_HERE, result, view, std::forward<Arguments>(arguments)...);
        result.startTask(SmartPtr<Job>(job));
    }
    // Hands a job J, built with the facade and then `arguments`, to `manager`, which may refuse it.
    template <class J, class R, class... Arguments>
    void queueJob(JobManager& manager, AsyncResultInternal<R>& result, Arguments&&... arguments) const
    {
        J* job = newObject<J>(CORSERVICES_HERE, result, getFacade(), std::forward<Arguments>(arguments)...);
        manager.launch(result, SmartPtr<Job>(job));
    }

    // base + path, with one "/" between them unless `base` ends with one.
    static String concatUrl(const String& base, const String& path);
    // "subject.name" of every population, in map order, joined by ",".
    static String buildPopulationsText(const ProfileClient::Populations& populations);

private:
    SmartPtr<FacadeInternal> m_facade;
    SmartPtr<SessionInfo> m_si;
    SmartPtr<LocaleCodeHolder> m_localeCodeCurrent;
    String m_populations;
};

}  // namespace corservices
