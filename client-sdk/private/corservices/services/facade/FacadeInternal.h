// The implementation behind a host's Facade, shared by the Facade, the facades manager and every job's view of
// it: the session manager, the remote loggers, the service clients (each made on first use, under the facade's
// lock, and kept until the facade is invalidated or destroyed; the host's remote-log client until it is destroyed),
// and the caches of the clients by cache unit, which the cache manager empties.
//
// The clients of this build are the HTTP, authentication, configuration, notification and remote-log clients, and
// the least forms of the event, connection and profile clients the session's work calls into.
#pragma once

#include "corservices/services/cacheManager/CacheUnit.h"

#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/tasks/AsyncResult.h>

#include <array>
#include <atomic>

namespace corservices {

template <typename T>
class AsyncResultInternal;
class ApplicationClient;
class AuthenticationClient;
class ClearableCache;
class ConfigurationClient;
class ConnectionClient;
class CriticalSection;
class EventClient;
class FacadeConnectionSession;
class Facade;
class FeatureSwitch;
class FriendClient;
class HttpClient;
class MobileExtensionClient;
class NewsClient;
class LeaderboardClient;
class StatsClient;
class ClubClient;
class EntityClient;
class PrimaryStoreClient;
class SecondaryStoreClient;
class NotificationClient;
class PlayerCredentialsBase;
class ProfileClient;
class RemoteLogClient;
class RemoteLoggerCustom;
class RemoteLoggerSdk;
class SocialFeedClient;
class SessionManager;
struct SessionConfig;

class FacadeInternal : public RefCountedObject {
public:
    FacadeInternal();
    ~FacadeInternal() override;
    FacadeInternal(const FacadeInternal&) = delete;
    FacadeInternal& operator=(const FacadeInternal&) = delete;

    // The clients: each getter makes its client on first use. An invalidated facade reports the failed check
    // ("The facade instance cannot be used anymore. ...") and makes no client.
    HttpClient& getHttpClient();
    AuthenticationClient& getAuthenticationClient();
    const AuthenticationClient& getAuthenticationClient() const;
    ConfigurationClient& getConfigurationClient();
    const ConfigurationClient& getConfigurationClient() const;
    EventClient& getEventClient();
    ConnectionClient& getConnectionClient();
    NotificationClient& getNotificationClient();
    RemoteLogClient& getRemoteLogClient();
    ProfileClient& getProfileClient();
    FriendClient& getFriendClient();
    ApplicationClient& getApplicationClient();
    SocialFeedClient& getSocialFeedClient();
    NewsClient& getNewsClient();
    MobileExtensionClient& getMobileExtensionClient();
    LeaderboardClient& getLeaderboardClient();
    ClubClient& getClubClient();
    StatsClient& getStatsClient();
    EntityClient& getEntityClient();
    SecondaryStoreClient& getSecondaryStoreClient();
    PrimaryStoreClient& getPrimaryStoreClient();

    // Refused with code 9 while the platform is suspended; otherwise the authentication client's operations (a
    // deletion empties the facade's caches first).
    AsyncResult<void*> createSession(const PlayerCredentialsBase& credentials, const SessionConfig& config);
    AsyncResult<void*> deleteSession();
    // Replaces the session's feature switches as a whole, through the configuration client.
    void setFeatureSwitch(const FeatureSwitch& featureSwitch);

    // Ends the facade's use with the library: its clients but the remote-log client go, its session is reset, and
    // every later use is refused.
    void invalidate();
    bool isValid() const { return m_valid.load(); }

    // The player's age that the club's reward, badge and progression requests send; 0 when the host gave none.
    // Kept here, not in the club client, so that a request still running while that client goes can read it.
    void setClubPlayerAge(std::uint32_t age) { m_clubPlayerAge.store(age); }
    std::uint32_t getClubPlayerAge() const { return m_clubPlayerAge.load(); }

    SessionManager& getManager() { return *m_sessionManager; }
    const SessionManager& getManager() const { return *m_sessionManager; }
    RemoteLoggerSdk& getRemoteLoggerInstance() { return *m_remoteLogger; }
    const RemoteLoggerSdk& getRemoteLoggerInstance() const { return *m_remoteLogger; }
    RemoteLoggerCustom& getRemoteLoggerCustom() { return *m_remoteLogSettings; }
    const RemoteLoggerCustom& getRemoteLoggerCustom() const { return *m_remoteLogSettings; }
    bool isConfigurationReady() const;

    // The Facade that made this implementation; the resume batches are keyed by it.
    Facade* getOwnerFacade() const { return m_ownerFacade.load(); }
    void setOwnerFacade(Facade* facade) { m_ownerFacade.store(facade); }

    // Whether the facade's event client exists and its periodic sending runs.
    bool isEventPeriodicSendingRunning() const;
    // Cancels the event client's pending sends, when it exists.
    void cancelEventClientRequests();

    // The caches of the clients, by unit. A unit that names no cache is reported as a failed check.
    void registerCache(CacheUnit::Enum unit, ClearableCache& cache);
    void unregisterCache(CacheUnit::Enum unit);
    ClearableCache* getCache(CacheUnit::Enum unit) const;

private:
    template <class Client, class... Arguments>
    Client& getOrCreateClient(std::atomic<Client*>& owner, Arguments&&... arguments) const;
    // Reports the use of an invalidated facade and fails `result`; false while the facade is valid.
    bool refuseWhenInvalidated(AsyncResultInternal<void*>& result) const;
    void releaseClients();

    std::atomic<CriticalSection*> m_criticalSection;
    mutable std::atomic<HttpClient*> m_httpClient;
    mutable std::atomic<AuthenticationClient*> m_authenticationClient;
    mutable std::atomic<ConfigurationClient*> m_configurationClient;
    mutable std::atomic<EventClient*> m_eventClient;
    // The notification connection with the clients it runs on.
    mutable std::atomic<FacadeConnectionSession*> m_connection;
    mutable std::atomic<RemoteLogClient*> m_remoteLogClient;
    mutable std::atomic<ProfileClient*> m_profileClient;
    mutable std::atomic<FriendClient*> m_friendClient;
    mutable std::atomic<ApplicationClient*> m_applicationClient;
    mutable std::atomic<SocialFeedClient*> m_socialFeedClient;
    mutable std::atomic<NewsClient*> m_newsClient;
    mutable std::atomic<MobileExtensionClient*> m_mobileExtensionClient;
    mutable std::atomic<LeaderboardClient*> m_leaderboardClient;
    mutable std::atomic<ClubClient*> m_clubClient;
    mutable std::atomic<StatsClient*> m_statsClient;
    mutable std::atomic<EntityClient*> m_entityClient;
    mutable std::atomic<SecondaryStoreClient*> m_secondaryStoreClient;
    mutable std::atomic<PrimaryStoreClient*> m_primaryStoreClient;
    std::atomic<bool> m_valid;
    SmartPtr<SessionManager> m_sessionManager;
    RemoteLoggerSdk* m_remoteLogger;
    RemoteLoggerCustom* m_remoteLogSettings;
    std::atomic<Facade*> m_ownerFacade;
    std::array<ClearableCache*, CacheUnit::Count> m_caches{};
    std::atomic<std::uint32_t> m_clubPlayerAge{0};
};

}  // namespace corservices
