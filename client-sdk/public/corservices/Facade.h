// The host's handle on one player's use of the services: construct it after configureSdk, create and delete the
// player's session through it, reach the service clients through it, and delete it before uninitializeSdk. The
// work it starts keeps its implementation alive, so deleting a Facade while a call runs is safe.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/tasks/AsyncResult.h>

namespace corservices {

class ApplicationClient;
class AuthenticationClient;
class ConfigurationClient;
class FacadeInternal;
class FriendClient;
class HttpClient;
class MobileExtensionClient;
class NewsClient;
class LeaderboardClient;
class StatsClient;
class ClubClient;
class EntityClient;
class EventClient;
class NotificationClient;
class PlayerCredentialsBase;
class ProfileClient;
class RemoteLogClient;
class PrimaryStoreClient;
class SecondaryStoreClient;
class SocialFeedClient;
struct SessionConfig;

class CORSERVICES_API Facade {
public:
    // A Facade made before configureSdk has no implementation: its session operations fail at once and its
    // client getters end the process.
    Facade();
    ~Facade();
    Facade(const Facade&) = delete;
    Facade& operator=(const Facade&) = delete;

    // Sent once: failed with Errors::REQUEST_OUTCOME_UNKNOWN, the service may have opened a session that the
    // library does not hold. No session is created here; creating it again asks for a new one.
    AsyncResult<void*> createSession(const PlayerCredentialsBase& credentials, const SessionConfig& config);
    AsyncResult<void*> deleteSession();

    HttpClient& getHttpClient();
    AuthenticationClient& getAuthenticationClient();
    const AuthenticationClient& getAuthenticationClient() const;
    ConfigurationClient& getConfigurationClient();
    const ConfigurationClient& getConfigurationClient() const;
    RemoteLogClient& getRemoteLogClient();
    // The listeners of the notifications the session's notification connection receives.
    NotificationClient& getNotificationClient();
    // Profile lookups of the session's player and of others.
    ProfileClient& getProfileClient();
    // The player's friends and club friendships.
    FriendClient& getFriendClient();
    // What the services know about applications.
    ApplicationClient& getApplicationClient();
    // Walls, the player's feed and posts.
    SocialFeedClient& getSocialFeedClient();
    // The news published for the player and for spaces.
    NewsClient& getNewsClient();
    // Account creation, legal texts and profile linking of the maker's account platform.
    MobileExtensionClient& getMobileExtensionClient();
    // The leaderboards of spaces and predictions of standings.
    LeaderboardClient& getLeaderboardClient();
    // The club of a space: the player's challenges and their descriptions.
    ClubClient& getClubClient();
    // The stats of players and spaces, and their stat cards.
    StatsClient& getStatsClient();
    // The entities of profiles and spaces.
    EntityClient& getEntityClient();
    // Telemetry events of the game, sent while the player's session runs.
    EventClient& getEventClient();
    // A space's store catalogue and offers, and the player's inventory transactions.
    SecondaryStoreClient& getSecondaryStoreClient();
    // The player's first-party store products, handed to the secondary store.
    PrimaryStoreClient& getPrimaryStoreClient();

    // The library's own.
    CORSERVICES_INTERNAL FacadeInternal* getFacadeInternal() const;

private:
    CORSERVICES_INTERNAL FacadeInternal& implementation() const;

    SmartPtr<FacadeInternal> m_facadeInternal;
};

}  // namespace corservices
