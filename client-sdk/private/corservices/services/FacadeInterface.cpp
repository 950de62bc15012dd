// A job's view of its facade: the snapshot, resource URLs, REST headers, sending and signing.
#include "corservices/services/FacadeInterface.h"

#include "corservices/core/chrono/ClockServer.h"
#include "corservices/core/chrono/ClockSystem.h"
#include "corservices/core/crypto/Hmac.h"
#include "corservices/core/crypto/Sha256.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/helpers/LocaleCodeHolder.h"
#include "corservices/core/http/HttpClientImpl.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/http/HttpRequestConfig.h"
#include "corservices/core/http/HttpRetryHandler.h"
#include "corservices/core/json/JsonMinify.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/core/memory/MakeOwned.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/configuration/ConfigurationHelper.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/notification/ConnectionClient.h"

#include <corservices/core/encoding/Base64.h>
#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/http/HttpPost.h>
#include <corservices/core/http/HttpRequest.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/DateTimeHelper.h>
#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/configuration/ConfigurationClient.h>

namespace corservices {

namespace {

// Before the session's configuration is in, REST calls retry twice.
const HttpRetryConfig kUnconfiguredRetryConfig(2, HttpRetryConfig::RetryParam(5000, 5000, 5000),
                                               HttpRetryConfig::TimeoutParam(10000, 5000));

// The flag of `id` in g_forcePreflightURL, or null for a resource that is not built in.
const bool* preflightFlag(ResourceId::Enum id)
{
    // Each position in g_forcePreflightURL belongs to one resource, so a case and its index must
    // stay paired. The five ids are those getHardcodedResourceUrl names in its first check. A
    // pointer is returned so that "flag is off" and "no flag at all" stay distinct; the caller has
    // to test for null before reading.
    switch (id) {
    case ResourceId::Applications:
        return &g_forcePreflightURL[0];
    case ResourceId::Users:
        return &g_forcePreflightURL[1];
    case ResourceId::Policies:
        return &g_forcePreflightURL[2];
    case ResourceId::ProfilesExternal:
        return &g_forcePreflightURL[3];
    case ResourceId::Sessions:
        return &g_forcePreflightURL[4];
    default:
        return nullptr;
    }
}

SmartPtr<LocaleCodeHolder> currentLocaleCode()
{
    // Without an InstancesManager the result is a null pointer, which both constructors check for.
    InstancesManager* instance = InstancesManager::getInstance();
    return instance ? instance->getLocaleCodeHolder() : SmartPtr<LocaleCodeHolder>();
}

Vector<unsigned char> bytesOf(const String& text)
{
    // The length bounds the copy, so no terminating zero gets into the signed bytes: "abc" gives
    // exactly 3.
    const char* utf8 = text.getUtf8();
    return Vector<unsigned char>(utf8, utf8 + text.getLength());
}

// The server clock now, to the second, as "YYYY-MM-DDTHH:MM:SS.000Z".
String signatureTimestamp()
{
    // The time comes from the server clock kept by the InstancesManager, not straight from the
    // device. Without an instance a default DateTime is formatted instead.
    InstancesManager* instance = InstancesManager::getInstance();
    const DateTime now = instance ? DateTime(ClockSystem::getUniversalTimeComponents(instance->getServerClock().getTime()))
                                  : DateTime();
    return DateTimeHelper::formatDateISO8601(now, ISO8601_ms::Milliseconds, ISO8601_UTC::Designator);
}

String minified(const String& body)
{
    // cJSON_Minify rewrites a zero-terminated buffer in place, so it works on a copy that gets its
    // own terminator. Afterwards the buffer keeps its old size but the text ends earlier, which is
    // why the result is read through c_str(): { "a": 1 } goes in as 10 characters and comes out as
    // the 7 of {"a":1}.
    BasicString<char> text(body.getUtf8(), body.getLength());
    text.push_back('\0');
    cJSON_Minify(text.data());
    return String(text.c_str());
}

}  // namespace

// The populations are flattened to their header text here, once, so each request sent through this
// view carries the same text even if the profile client's populations change meanwhile.
FacadeInterface::FacadeInterface(FacadeInternal& facade)
    : m_facade(&facade),
      m_si(facade.getManager().getSharedSessionInfo()),
      m_localeCodeCurrent(currentLocaleCode()),
      m_populations(buildPopulationsText(facade.getProfileClient().getPopulations()))
{
    CORSERVICES_CHECK(m_localeCodeCurrent.getPtr() != nullptr, "Unexpected", "m_localeCodeCurrent.getPtr() != 0");
}

// The session pointer is copied as it stands, so a session set with useSessionInfo carries over to
// the copy. launchJob and queueJob start from the facade instead, and a view built from the facade
// takes the session the manager publishes at that moment.
FacadeInterface::FacadeInterface(const FacadeInterface& other)
    : m_facade(other.m_facade),
      m_si(other.m_si),
      m_localeCodeCurrent(currentLocaleCode()),
      m_populations(buildPopulationsText(other.m_facade->getProfileClient().getPopulations()))
{
    CORSERVICES_CHECK(m_localeCodeCurrent.getPtr() != nullptr, "Unexpected", "m_localeCodeCurrent.getPtr() != 0");
}

// Defined here because the header only forward-declares the facade and locale holder types that
// the smart pointers release.
FacadeInterface::~FacadeInterface() = default;

// This is the live manager, not the snapshot: what is read through it (readiness, switches,
// configuration) can differ between two calls on the same view, while m_si stays put.
const SessionManager& FacadeInterface::getSession() const
{
    CORSERVICES_CHECK(m_facade.isValid(), "Invalid state", "m_facade.isValid()");
    return m_facade->getManager();
}

SessionManager& FacadeInterface::getSessionManager() const
{
    CORSERVICES_CHECK(m_facade.isValid(), "Invalid state", "m_facade.isValid()");
    return m_facade->getManager();
}

SessionInfo FacadeInterface::getSessionInfo() const
{
    CORSERVICES_CHECK(m_si.isValid(), "TEST", "m_si.isValid()");
    // Either branch yields a copy, so a later refreshSessionInfo or useSessionInfo does not alter
    // what the caller already holds.
    return m_si.isValid() ? *m_si : getSession().getSessionInfo();
}

bool FacadeInterface::hasValidSession() const
{
    // The null test must come first. With no snapshot this answers false while
    // hasDefaultSessionInfo answers true, so a view without a session counts as default and not as
    // valid.
    return m_si.isValid() && m_si->isValid();
}

bool FacadeInterface::hasDefaultSessionInfo() const
{
    return !m_si.isValid() || m_si->isDefault();
}

bool FacadeInterface::isConfigurationReady() const
{
    // Asked of the manager each time, so a job can see this turn true during its own life.
    return getSession().isReady();
}

bool FacadeInterface::isSwitchEnabled(FeatureSwitchId::Enum id) const
{
    return getSession().getFeatureSwitchInternal().isEnabled(id);
}

bool FacadeInterface::getProfileClientFlag() const
{
    return m_facade->getProfileClient().getClearPopulationsCacheFlag();
}

String FacadeInterface::getPlatformConfig(const String& key) const
{
    return ConfigurationHelper::getPlatformConfig(*getSession().getConfigInfo(), key);
}

String FacadeInterface::getClubServicesUrl(const String& name) const
{
    // The local pointer holds the configuration for the whole loop, since the entries are bound by
    // reference. The first entry that matches wins, and its URL is copied out before the pointer
    // is released.
    const SmartPtr<ConfigInfo> config = getSession().getConfigInfo();
    for (const auto& [serviceName, url] : config->m_clubServices) {
        if (serviceName.isEqualCaseInsensitive(name))
            return url;
    }
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Configuration, "ClubServices not found: " << name);
    return String();
}

String FacadeInterface::getClubServicesUrl(const String& name, Environment::Enum environment) const
{
    // The environment goes in as given: unlike in resourceUrlOf, Automatic is not resolved to the
    // session's environment here. An unknown service stays the empty text, its warning logged by
    // the inner call.
    return getClubServicesUrl(name).replace("{env}", Environment::getString(environment));
}

String FacadeInterface::getLocaleCode() const
{
    return m_localeCodeCurrent.isValid() ? m_localeCodeCurrent->getCode() : String();
}

ConfigInfoSdk FacadeInterface::getConfigInfoSdk() const
{
    return getSession().getConfigInfo()->m_sdk;
}

HttpRetryConfig FacadeInterface::getHttpRetryConfig() const
{
    return retryConfigOf(getSession());
}

HttpRetryConfig FacadeInterface::retryConfigOf(const SessionManager& session)
{
    // Decided at each call, not when the view is made: a job begun before the configuration
    // arrived uses the configured settings from its next request on. The configuration's values
    // are read only once the session is ready.
    if (!session.isReady())
        return kUnconfiguredRetryConfig;
    return session.getConfigInfo()->m_sdk.m_httpParam.toRetryConfig();
}

void FacadeInterface::refreshSessionInfo()
{
    // Only the session is renewed; the locale code and the populations text stay those taken at
    // construction.
    m_si = getSession().getSharedSessionInfo();
}

void FacadeInterface::useSessionInfo(const SessionInfo& session)
{
    // A new object is made rather than writing through m_si, because the old snapshot may be
    // shared with other views and with the session manager. Headers built from now on use this
    // session; the manager's own session is untouched.
    m_si = SmartPtr<SessionInfo>(makeOwned<SessionInfo>(session));
}

String FacadeInterface::getResourceUrl(ResourceId::Enum id, Environment::Enum environment) const
{
    return resourceUrlOf(getSession(), id, environment);
}

String FacadeInterface::resourceUrlOf(const SessionManager& session, ResourceId::Enum id, Environment::Enum environment)
{
    // An id without a name gives the empty text before the configuration is consulted.
    const char* name = ResourceId::getName(id);
    if (!name)
        return String();
    // Only Automatic is replaced: with a session in Preflight, Automatic becomes Preflight, while
    // any environment named explicitly is used as it is.
    const Environment::Enum resolved = environment == Environment::Automatic ? session.getEnvironment() : environment;
    return ConfigurationHelper::getResourceUrl(*session.getConfigInfo(), name, resolved, ResourceId::getVersion(id));
}

String FacadeInterface::getHardcodedResourceUrl(ResourceId::Enum id, Environment::Enum environment) const
{
    CORSERVICES_CHECK(ResourceId::isBuiltIn(id),
                      "Trying to get a resource that is not hardcoded before the configuration has been fetched",
                      "id == ResourceId::Applications || id == ResourceId::Users || id == ResourceId::Policies || id "
                      "== ResourceId::ProfilesExternal || id == ResourceId::Sessions");
    // An explicit environment is expected only for ProfilesExternal and Users. A new caller that
    // passes one for another built-in resource has to extend this condition and its text together.
    CORSERVICES_CHECK(environment == Environment::Automatic || id == ResourceId::ProfilesExternal ||
                          id == ResourceId::Users,
                      "Documenting assertion (update as needed)",
                      "environment == Environment::Automatic || id == ResourceId::ProfilesExternal || id == "
                      "ResourceId::Users");
    const bool* preflight = preflightFlag(id);
    // A set flag overrides even an explicit environment. With the flag of Users on, any argument
    // leads to Preflight; with it off, the argument goes through, and Automatic then resolves to
    // the session's environment.
    return getResourceUrl(id, preflight && *preflight ? Environment::Preflight : environment);
}

String FacadeInterface::getResourceUrl(ResourceId::Enum id, const char* placeholder, const String& value) const
{
    // The value stays one segment of the path: a caller's "/", "?" or "#" (or a whole "..") must not move a request
    // that carries the ticket elsewhere.
    return getResourceUrl(id).replace(placeholder, URLInfo::encodePathSegment(value));
}

// The overloads from here on differ only in the placeholder, which the type of the id selects.
// Passing the wrong id type therefore fills a different placeholder.
String FacadeInterface::getResourceUrl(ResourceId::Enum id, const ProfileId& profileId) const
{
    return getResourceUrl(id, "{profileId}", profileId);
}

String FacadeInterface::getResourceUrl(ResourceId::Enum id, const SpaceId& spaceId) const
{
    return getResourceUrl(id, "{spaceId}", spaceId);
}

String FacadeInterface::getResourceUrl(ResourceId::Enum id, const UserId& userId) const
{
    // A user id fills the same "{profileId}" placeholder as a profile id.
    return getResourceUrl(id, "{profileId}", userId);
}

// A plain String always selects "{postId}". Text meant for another placeholder needs the overload
// that names the placeholder.
String FacadeInterface::getResourceUrl(ResourceId::Enum id, const String& postId) const
{
    return getResourceUrl(id, "{postId}", postId);
}

HttpHeader FacadeInterface::getCommonHeaders() const
{
    return buildCommonHeaders(m_localeCodeCurrent.getPtr(), m_populations);
}

HttpHeader FacadeInterface::buildCommonHeaders(const LocaleCodeHolder* localeCodeHolder, const String& populations)
{
    const InstancesManager* instance = InstancesManager::getInstance();
    HttpHeader headers;
    headers["Content-Type"] = "application/json";
    // Without an InstancesManager there is no application to describe, so the content type is the
    // only header.
    if (!instance)
        return headers;
    headers["Cor-AppId"] = instance->getApplicationId();
    // The build id goes out only when the instance's environment is Automatic; under an explicitly
    // chosen environment the header is absent. An empty build id is replaced by a marker text, so
    // the header never goes out blank.
    if (instance->getEnvironment() == Environment::Automatic) {
        const String buildId = instance->getApplicationBuildId();
        headers["cor-appbuildid"] = buildId.isEmpty() ? String("CS_SDK_EMPTY_APPBUILDID") : buildId;
    }
    const String localeCode = localeCodeHolder ? localeCodeHolder->getCode() : String();
    // An empty locale code leaves its header out, whereas the populations header below is sent in
    // every case, with a marker text when there are none.
    if (!localeCode.isEmpty())
        headers["Cor-localeCode"] = localeCode;
    headers["Cor-Populations"] = populations.isEmpty() ? String("CS_EMPTY_VALUE") : populations;
    return headers;
}

HttpHeader FacadeInterface::getRestHeaders() const
{
    return buildRestHeaders(m_si.getPtr(), m_localeCodeCurrent.getPtr(), m_populations);
}

HttpHeader FacadeInterface::buildRestHeaders(const SessionInfo* session, const LocaleCodeHolder* localeCodeHolder,
                                             const String& populations)
{
    HttpHeader headers = buildCommonHeaders(localeCodeHolder, populations);
    // A null session leaves just the common headers, the same set getCommonHeaders returns.
    if (!session)
        return headers;
    const SessionId sessionId = session->getSessionId();
    // The id and the ticket are tested separately: a session whose ticket has expired but whose id
    // is valid still sends Cor-SessionId, without Authorization.
    if (sessionId.isValid())
        headers["Cor-SessionId"] = sessionId;
    const String ticket = session->getTicket();
    if (session->isValid() && !ticket.isEmpty())
        headers["Authorization"] = "Cor_v1 t=" + ticket;
    return headers;
}

AsyncResult<HttpResponse> FacadeInterface::sendRequest(const HttpRequest& request, LogCategory::Enum category,
                                                       const String& description, int remoteLogMode) const
{
    return sendRequest(request, HttpRetryHandler(getHttpRetryConfig(), true),
                       HttpRequestConfig(category, description, remoteLogMode));
}

AsyncResult<HttpResponse> FacadeInterface::sendRequest(const HttpRequest& request, const HttpRetryHandler& retryHandler,
                                                       const HttpRequestConfig& requestConfig) const
{
    return sendRequestThrough(*m_facade, request, retryHandler, requestConfig);
}

AsyncResult<HttpResponse> FacadeInterface::sendRequestThrough(FacadeInternal& facade, const HttpRequest& request,
                                                              const HttpRetryHandler& retryHandler,
                                                              const HttpRequestConfig& requestConfig)
{
    HttpClientImpl& client = InstancesManager::getFacadeHttpClientImpl(facade);
    // A request goes out unchanged if it carries no Authorization header or if its URL belongs to
    // the services. The remaining case, a ticket bound for another host, goes on below.
    if (!request.getHeaders().contains("Authorization") || InstancesManager::isOfficialServicesUrl(request.getUrl()))
        return client.sendRequest(request, retryHandler, requestConfig);
    CORSERVICES_LOG(LogLevel::Warning, requestConfig.m_category,
                    "Credentials are not sent to a host outside the services' domain or without TLS: " << maskSecrets(request.getUrl()));
    // The request is const and stays the caller's, so the header is taken off a copy.
    HttpRequest* withoutCredentials = request.clone();
    if (!withoutCredentials)
        failOutOfMemory(sizeof(HttpRequest), CORSERVICES_HERE);
    withoutCredentials->removeHeader("Authorization");
    AsyncResult<HttpResponse> result = client.sendRequest(*withoutCredentials, retryHandler, requestConfig);
    // The copy is freed as soon as sendRequest returns, though the result may still be pending, so
    // the client must not keep a reference to the request it was given.
    deleteObject(withoutCredentials, CORSERVICES_HERE);
    return result;
}

bool FacadeInterface::signRequest(HttpRequest& request, const ProfileId& profileId, const SessionId& sessionId,
                                  const String& sessionKey) const
{
    const InstancesManager* instance = InstancesManager::getInstance();
    const String secretKey = instance ? instance->getSecretKey() : String();
    // On false the request has gained no signature headers, so the caller has to look at the
    // result before sending. The overload called below takes the session key before the two ids,
    // in a different order from this one.
    if (secretKey.isEmpty())
        return false;
    signRequest(request, sessionKey, profileId, sessionId, secretKey);
    return true;
}

void FacadeInterface::signRequest(HttpRequest& request, const String& sessionKey, const ProfileId& profile,
                                  const SessionId& session, const String& secretKey)
{
    CORSERVICES_CHECK(!sessionKey.isEmpty(), "Requirement missing", "!sessionKey.isEmpty()");
    CORSERVICES_CHECK(profile.isValid(), "Requirement missing", "profile.isValid()");
    CORSERVICES_CHECK(session.isValid(), "Requirement missing", "session.isValid()");
    CORSERVICES_CHECK(!secretKey.isEmpty(), "Requirement missing", "!secretKey.isEmpty()");
    const HttpPost* post = dynamic_cast<const HttpPost*>(&request);
    CORSERVICES_CHECK(post != nullptr, "Requirement missing", "request is a POST");

    // The two Base64 texts are joined first and decoded as one, so the session key's padding has
    // to go or it would sit in the middle. A 24-character key ending in "==" contributes 22
    // characters; with a 42-character secret that makes 64, or 48 key bytes. Since 22 is not a
    // multiple of 4, decoding the parts separately would give other bytes.
    const String keyText = sessionKey.replace("==", "") + secretKey;
    const Vector<unsigned char> key = Base64::decode(BasicString<char>(keyText.getUtf8(), keyText.getLength()));
    // Taken once, because the signed text and the timestamp header must hold the same value.
    const String timestamp = signatureTimestamp();
    // Only the signed text uses the minified body; the request keeps its body as it was.
    const String body = post ? minified(post->getBodyAsString()) : String();
    const String& profileText = profile;
    const String& sessionText = session;
    // Order and separators are part of the signature: six fields, five line feeds, none at the
    // end. An empty body still keeps its line, leaving two line feeds in a row before the session.
    const String signedText =
        "POST\n" + request.getUrl() + "\n" + profileText + "\n" + timestamp + "\n" + body + "\n" + sessionText;
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event, "Content text for signature:" << endl << signedText);

    const Vector<unsigned char> message = bytesOf(signedText);
    // The HMAC is 32 raw bytes, which become 44 characters of Base64 in the header.
    const Vector<unsigned char> mac = hmac<Sha256>(message.data(), message.size(), key.data(), key.size());
    request.addHeader("Cor-Signature-timestamp", timestamp);
    request.addHeader("Cor-Signature", String(Base64::encode(mac)));
    // This repeats the URL that was signed. The request's URL must not change after this point, or
    // the signature no longer matches it.
    request.addHeader("x-forwarded-url", request.getUrl());
}

void FacadeInterface::setConfig(const ConfigInfo& config) const
{
    // The method is const because the view itself does not change; the facade behind the pointer
    // does. The same holds for the forwarding methods below.
    m_facade->getConfigurationClient().setConfig(config);
}

void FacadeInterface::startCreateSessionRestPeriod() const
{
    getSessionManager().startCreateSessionRestPeriod();
}

void FacadeInterface::pushAuthenticationNotification(const AuthenticationNotification& notification) const
{
    m_facade->getAuthenticationClient().pushNotification(notification);
}

AsyncResult<Vector<PopulationInfo>> FacadeInterface::updatePopulationData(
    const DynamicPopulationCustomParams& params) const
{
    // The update does not touch this view's m_populations: its requests go on sending the earlier
    // text, and a view built after the profile client has the new populations picks them up.
    return getSessionManager().getSessionManagerProfile().updatePopulationData(params);
}

ConnectionClient& FacadeInterface::getConnectionClient() const
{
    return m_facade->getConnectionClient();
}

void FacadeInterface::initWebSocketOnLogin() const
{
    getSessionManager().initWebSocketOnLogin();
}

void FacadeInterface::initWebSocketOnResume() const
{
    getSessionManager().initWebSocketOnResume();
}

String FacadeInterface::concatUrl(const String& base, const String& path)
{
    const std::uint64_t length = base.getLength();
    // The length test keeps an empty base from being read before its start. "a/b" and "c" give
    // "a/b/c", "a/" and "c" give "a/c", and an empty base with "c" gives "/c". The path is not
    // examined, so its own leading "/" would be kept.
    if (length > 0 && base.getUtf8()[length - 1] == '/')
        return base + path;
    return base + "/" + path;
}

String FacadeInterface::buildPopulationsText(const ProfileClient::Populations& populations)
{
    String text;
    for (const auto& [spaceId, list] : populations) {
        for (const PopulationInfo& population : list) {
            // A comma precedes each population but the first; once one is written the text holds
            // at least its ".", so this test works across spaces too. Lists of s1.a and s2.b in
            // one space and s3.c in the next give "s1.a,s2.b,s3.c". The space id is not written,
            // and repeated populations are kept.
            if (!text.isEmpty())
                text += ",";
            text += population.m_subject + "." + population.m_name;
        }
    }
    // With no populations this is empty, and buildCommonHeaders puts its marker text in the header
    // instead.
    return text;
}

}  // namespace corservices
