// A facade's implementation: its clients, its session operations, its invalidation and its caches.
#include "corservices/services/facade/FacadeInternal.h"

#include "corservices/core/errors/FatalError.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/RemoteLoggerCustom.h"
#include "corservices/core/log/RemoteLoggerSdk.h"
#include "corservices/core/memory/MakeOwned.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/cacheManager/CacheManager.h"
#include "corservices/services/event/EventClientImpl.h"
#include "corservices/services/facade/FacadeConnectionSession.h"
#include "corservices/services/profile/ProfileClient.h"

#include <corservices/core/http/HttpClient.h>
#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/services/application/ApplicationClient.h>
#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/configuration/ConfigurationClient.h>
#include <corservices/services/friend/FriendClient.h>
#include <corservices/services/leaderboard/LeaderboardClient.h>
#include <corservices/services/mobileExtension/MobileExtensionClient.h>
#include <corservices/services/news/NewsClient.h>
#include <corservices/services/club/ClubClient.h>
#include <corservices/services/stats/StatsClient.h>
#include <corservices/services/entity/EntityClient.h>
#include <corservices/services/primaryStore/PrimaryStoreClient.h>
#include <corservices/services/secondaryStore/SecondaryStoreClient.h>
#include <corservices/services/remoteLog/RemoteLogClient.h>
#include <corservices/services/socialFeed/SocialFeedClient.h>

namespace corservices {

namespace {

constexpr const char* kInvalidatedText =
    "The facade instance cannot be used anymore. The invalidate() method has been called.";

bool checkKnown(CacheUnit::Enum unit)
{
    const bool known = CacheUnit::isKnown(unit);
    CORSERVICES_CHECK(known, "Unknown CacheUnit", "CacheUnit::isKnown(unit)");
    return known;
}

template <class Client>
void release(std::atomic<Client*>& owner)
{
    Client* client = owner.exchange(nullptr);
    deleteObject(client, CORSERVICES_HERE);
}

}  // namespace

FacadeInternal::FacadeInternal()
    : m_criticalSection(makeOwned<CriticalSection>("FacadeInternal::m_criticalSection", LockLevels::Facade)),
      m_httpClient(nullptr),
      m_authenticationClient(nullptr),
      m_configurationClient(nullptr),
      m_eventClient(nullptr),
      m_connection(nullptr),
      m_remoteLogClient(nullptr),
      m_profileClient(nullptr),
      m_friendClient(nullptr),
      m_applicationClient(nullptr),
      m_socialFeedClient(nullptr),
      m_newsClient(nullptr),
      m_mobileExtensionClient(nullptr),
      m_leaderboardClient(nullptr),
      m_clubClient(nullptr),
      m_statsClient(nullptr),
      m_entityClient(nullptr),
      m_secondaryStoreClient(nullptr),
      m_primaryStoreClient(nullptr),
      m_valid(true),
      m_sessionManager(makeOwned<SessionManager>(*this)),
      m_remoteLogger(makeOwned<RemoteLoggerSdk>(*this)),
      m_remoteLogSettings(makeOwned<RemoteLoggerCustom>()),
      m_ownerFacade(nullptr)
{
}

FacadeInternal::~FacadeInternal()
{
    releaseClients();
    deleteObject(m_remoteLogSettings, CORSERVICES_HERE);
    deleteObject(m_remoteLogger, CORSERVICES_HERE);
    m_sessionManager = SmartPtr<SessionManager>();
    release(m_remoteLogClient);
}

template <class Client, class... Arguments>
Client& FacadeInternal::getOrCreateClient(std::atomic<Client*>& owner, Arguments&&... arguments) const
{
    CORSERVICES_CHECK(m_valid.load(), kInvalidatedText, "m_valid");
    Client* client = owner.load(std::memory_order_acquire);
    if (client)
        return *client;
    CriticalSection* lock = m_criticalSection.load();
    if (!m_valid.load() || !lock)
        fatalError("a client of an invalidated facade was asked for");
    ScopedCS hold(*lock);
    client = owner.load(std::memory_order_acquire);
    if (!client) {
        client = makeOwned<Client>(const_cast<FacadeInternal&>(*this), std::forward<Arguments>(arguments)...);
        owner.store(client, std::memory_order_release);
    }
    return *client;
}

HttpClient& FacadeInternal::getHttpClient()
{
    return getOrCreateClient(m_httpClient);
}

AuthenticationClient& FacadeInternal::getAuthenticationClient()
{
    return getOrCreateClient(m_authenticationClient);
}

const AuthenticationClient& FacadeInternal::getAuthenticationClient() const
{
    return getOrCreateClient(m_authenticationClient);
}

ConfigurationClient& FacadeInternal::getConfigurationClient()
{
    return getOrCreateClient(m_configurationClient, ApplicationId());
}

const ConfigurationClient& FacadeInternal::getConfigurationClient() const
{
    return getOrCreateClient(m_configurationClient, ApplicationId());
}

void FacadeInternal::setFeatureSwitch(const FeatureSwitch& featureSwitch)
{
    getConfigurationClient().setFeatureSwitch(featureSwitch);
}

EventClient& FacadeInternal::getEventClient()
{
    return getOrCreateClient(m_eventClient);
}

ConnectionClient& FacadeInternal::getConnectionClient()
{
    return getOrCreateClient(m_connection).getConnectionClient();
}

NotificationClient& FacadeInternal::getNotificationClient()
{
    return getOrCreateClient(m_connection).getNotificationClient();
}

RemoteLogClient& FacadeInternal::getRemoteLogClient()
{
    return getOrCreateClient(m_remoteLogClient);
}

ProfileClient& FacadeInternal::getProfileClient()
{
    return getOrCreateClient(m_profileClient);
}

FriendClient& FacadeInternal::getFriendClient()
{
    return getOrCreateClient(m_friendClient);
}

ApplicationClient& FacadeInternal::getApplicationClient()
{
    return getOrCreateClient(m_applicationClient);
}

SocialFeedClient& FacadeInternal::getSocialFeedClient()
{
    return getOrCreateClient(m_socialFeedClient);
}

NewsClient& FacadeInternal::getNewsClient()
{
    return getOrCreateClient(m_newsClient);
}

MobileExtensionClient& FacadeInternal::getMobileExtensionClient()
{
    return getOrCreateClient(m_mobileExtensionClient);
}

LeaderboardClient& FacadeInternal::getLeaderboardClient()
{
    return getOrCreateClient(m_leaderboardClient);
}

ClubClient& FacadeInternal::getClubClient()
{
    return getOrCreateClient(m_clubClient);
}

StatsClient& FacadeInternal::getStatsClient()
{
    return getOrCreateClient(m_statsClient);
}

EntityClient& FacadeInternal::getEntityClient()
{
    return getOrCreateClient(m_entityClient);
}

SecondaryStoreClient& FacadeInternal::getSecondaryStoreClient()
{
    return getOrCreateClient(m_secondaryStoreClient);
}

PrimaryStoreClient& FacadeInternal::getPrimaryStoreClient()
{
    return getOrCreateClient(m_primaryStoreClient);
}

bool FacadeInternal::refuseWhenInvalidated(AsyncResultInternal<void*>& result) const
{
    if (m_valid.load())
        return false;
    CORSERVICES_CHECK(false, kInvalidatedText, "m_valid");
    // Its clients are gone with the library's shut-down: the call fails instead of asking for one.
    result.setToComplete(ErrorDetails(1, kInvalidatedText, CORSERVICES_HERE));
    return true;
}

AsyncResult<void*> FacadeInternal::createSession(const PlayerCredentialsBase& credentials, const SessionConfig& config)
{
    AsyncResultInternal<void*> result("FacadeInternal::createSession");
    if (refuseWhenInvalidated(result) || !validatePlatformNotSuspended(result, CORSERVICES_HERE))
        return result;
    return getAuthenticationClient().createSession(credentials, config);
}

AsyncResult<void*> FacadeInternal::deleteSession()
{
    AsyncResultInternal<void*> result("FacadeInternal::deleteSession");
    if (refuseWhenInvalidated(result) || !validatePlatformNotSuspended(result, CORSERVICES_HERE))
        return result;
    CacheManager::clearCaches(*this, nullptr);
    return getAuthenticationClient().deleteSession();
}

void FacadeInternal::invalidate()
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core, "Invalidating facade.");
    releaseClients();
    m_valid.store(false);
}

bool FacadeInternal::isConfigurationReady() const
{
    return m_sessionManager->isReady();
}

bool FacadeInternal::isEventPeriodicSendingRunning() const
{
    const EventClient* client = m_eventClient.load();
    return client && client->getEventClientImpl().isPeriodicJobRunning();
}

void FacadeInternal::cancelEventClientRequests()
{
    if (EventClient* client = m_eventClient.load())
        client->getEventClientImpl().cancelPendingResults();
}

void FacadeInternal::releaseClients()
{
    // First: its destruction stops the connection's jobs, which read the other clients.
    release(m_connection);
    // The store's synchronisation jobs push into the event and secondary store clients.
    m_sessionManager->getStore().cancelSynchronisation();
    release(m_eventClient);
    release(m_leaderboardClient);
    release(m_clubClient);
    release(m_statsClient);
    release(m_entityClient);
    release(m_primaryStoreClient);
    release(m_secondaryStoreClient);
    release(m_mobileExtensionClient);
    release(m_newsClient);
    release(m_socialFeedClient);
    release(m_friendClient);
    release(m_applicationClient);
    release(m_profileClient);
    release(m_authenticationClient);
    release(m_configurationClient);
    release(m_httpClient);
    CriticalSection* lock = m_criticalSection.exchange(nullptr);
    deleteObject(lock, CORSERVICES_HERE);
    m_sessionManager->resetSessionInfo();
}

void FacadeInternal::registerCache(CacheUnit::Enum unit, ClearableCache& cache)
{
    if (!checkKnown(unit))
        return;
    m_caches[static_cast<std::size_t>(unit)] = &cache;
}

void FacadeInternal::unregisterCache(CacheUnit::Enum unit)
{
    if (!checkKnown(unit))
        return;
    m_caches[static_cast<std::size_t>(unit)] = nullptr;
}

ClearableCache* FacadeInternal::getCache(CacheUnit::Enum unit) const
{
    if (!checkKnown(unit))
        return nullptr;
    return m_caches[static_cast<std::size_t>(unit)];
}

}  // namespace corservices
