// The services as a test meets them: the loopback HTTPS server (certificate of the test CA for "localhost") serving
// the session POST/PUT/DELETE, the configuration download and the remote-log endpoint from fixtures the tests
// write, and the library's system configuration pointing at it.
#pragma once

#include "tests/support/client-sdk/LoopbackHttpServer.h"

#include <corservices/core/configs/SystemConfig.h>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace cstest {

// A session reply of the sessions service; the defaults make a valid production session of one hour.
struct SessionFixture {
    std::string ticket = "ticket-of-the-test";
    std::string profileId = "0f1e2d3c-4b5a-4968-8776-a5b4c3d2e1f0";
    std::string userId = "1a2b3c4d-5e6f-4a8b-9c0d-1e2f3a4b5c6d";
    std::string spaceId = "2b3c4d5e-6f70-4b8c-9d0e-1f2a3b4c5d6e";
    std::string sessionId = "3c4d5e6f-7081-4c9d-8e1f-2a3b4c5d6e7f";
    // Base64 text; its "==" ends where the game's secret key is appended.
    std::string sessionKey = "c2Vzc2lvbi1rZXk==";
    std::string environment = "Prod";
    std::string serverTime = "2026-03-01T10:00:00.000Z";
    std::string expiration = "2026-03-01T11:00:00.000Z";
    std::string platformType = "vantapass";

    std::string json() const;
};

// A configuration document. Every switch that would reach a service this build has no client for (notification
// connection, events, populations, store) is off, so that a session's work stays with the sessions, the
// configuration and the remote log.
struct ConfigurationFixture {
    // Switches of the test's own; each replaces the default of its name.
    std::vector<std::pair<std::string, bool>> switches;
    // Resources besides the remote log, by name and version, served at "<servicesBase>/v<version>/<name>".
    std::vector<std::pair<std::string, int>> resources;
    // Resources by name at URL templates of the test's own ("{version}" stands for the library's version), such
    // as a host outside the services' domain; each replaces a resource of its name.
    std::vector<std::pair<std::string, std::string>> resourceUrls;
    // The remote levels of the library's own and of the game's remote logs ("None", "Info", "Warning", "Error").
    std::string sdkRemoteLogLevel = "None";
    std::string gameRemoteLogLevel = "None";
    // The game's own remote-log target ("remoteLogCustomUrl", left out when empty) and its body limit.
    std::string gameRemoteLogUrl;
    int gameRemoteLogMaxTextLength = 4096;
    std::string spaceId = SessionFixture().spaceId;
    // The club's services by name and URL ("clubServices").
    std::vector<std::pair<std::string, std::string>> clubServices;
    // Platform values besides "platform" and "spaceId".
    std::vector<std::pair<std::string, std::string>> platformConfig;
    // The "custom" block as JSON text; empty: none.
    std::string custom;
    // The time-out of a REST call, before any retry.
    int httpTimeoutMs = 5000;
    // The library's "httpParam" block as JSON text; empty: two retries as quick as a configuration may make them,
    // each try within httpTimeoutMs.
    std::string sdkHttpParam;
    // The library's "websocketParam" block as JSON text; empty: none, the library's defaults.
    std::string sdkWebsocketParam;
    // The populations the configuration was made for, as (name, subject).
    std::vector<std::pair<std::string, std::string>> relatedPopulations;

    // `servicesBase` is "https://localhost:<port>": the remote-log resource is served there.
    std::string json(const std::string& servicesBase) const;
};

// A profile of the profiles service; fields left empty are left out of the service's answer.
struct ProfileFixture {
    std::string profileId;
    std::string userId;
    std::string platformType = "vantapass";
    std::string idOnPlatform;
    std::string nameOnPlatform;

    nlohmann::json json() const;
};

// A population of the population service.
struct PopulationFixture {
    std::string name;
    std::string subject;
    std::string spaceId = SessionFixture().spaceId;
    nlohmann::json object = nlohmann::json::object();
    std::string assignmentTime = "2026-03-01T10:00:00.000Z";

    nlohmann::json json() const;
};

// The account of the users service behind the signed-in player.
struct UserFixture {
    std::string userId = SessionFixture().userId;
    std::string country = "FR";
    std::string preferredLanguage = "fr";
    bool hasAcceptedLegalOptins = true;
};

// A club friend of the club friend service.
struct FriendFixture {
    std::string pid;
    std::string nameOnPlatform;
    std::string state = "Friends";

    nlohmann::json json() const;
};

class ServicesTestServer {
public:
    static constexpr const char* kSessionsPath = "/v3/profiles/sessions";
    static constexpr const char* kRemoteLogsPath = "/v1/remote_logs";
    // Served once the configuration lists the resource "profiles" at version 3.
    static constexpr const char* kProfilesPath = "/v3/profiles";
    // Served once the configuration lists the resource "populations" at version 1.
    static constexpr const char* kPopulationsPath = "/v1/populations";
    static constexpr const char* kPopulationsDataPath = "/v1/populations/data";
    // Served once the configuration lists the resource "users" at version 3.
    static constexpr const char* kUsersPath = "/v3/users";
    static constexpr const char* kOwnUserPath = "/v3/users/me";
    // The signed-in player's friends, served once the configuration lists the resource "friends" at
    // friendsUrlTemplate().
    static std::string friendsPath() { return "/v2/profiles/" + SessionFixture().profileId + "/friends"; }
    // The URL template of the "friends" resource at this server, for ConfigurationFixture::resourceUrls.
    std::string friendsUrlTemplate() const { return base() + "/{version}/profiles/{profileId}/friends"; }
    // The wall resources at this server, for ConfigurationFixture::resourceUrls, and their paths: a profile's wall,
    // the walls read for the signed-in player, and a post with its comments and likes.
    std::vector<std::pair<std::string, std::string>> socialFeedUrlTemplates() const;
    static std::string wallPath(const std::string& profileId) { return "/v1/profiles/" + profileId + "/wall"; }
    static std::string allWallsPath() { return "/v1/profiles/" + SessionFixture().profileId + "/all_walls"; }
    static std::string postPath(const std::string& postId) { return "/v1/posts/" + postId; }
    // Served once the configuration lists the resources "news" and "spaces/news" at version 1.
    static constexpr const char* kNewsPath = "/v1/news";
    static constexpr const char* kSpaceNewsPath = "/v1/spaces/news";
    // Where the configuration puts "profiles/me/events" at version 3 and "configs/events" at version 4; the test
    // routes them.
    static constexpr const char* kEventsPath = "/v3/profiles/me/events";
    static constexpr const char* kEventsConfigPath = "/v4/configs/events";

    ServicesTestServer();

    LoopbackHttpServer& http() { return m_server; }
    // "localhost:<port>".
    std::string host() const;
    // "https://localhost:<port>".
    std::string base() const;
    // The services at this server, trusted through the test CA.
    corservices::SystemConfig systemConfig() const;
    // The path of the configuration of the tests' application.
    static std::string configurationPath();

    // Every session request (POST, PUT, DELETE) gets `session` (200, or 204 for a DELETE); the configuration gets
    // `configuration`; the remote log takes what it is sent.
    void serve(const SessionFixture& session, const ConfigurationFixture& configuration);
    // The profiles resource as the service answers a lookup: the profiles whose profile id, whose id on the
    // platform (with "platformType", without regard to letter case) or whose name on the platform is in the query's
    // list, or whose user id is ("userId").
    void serveProfiles(const std::vector<ProfileFixture>& profiles);
    // The population request (GET) and the population update (PUT .../data) answer `populations`.
    void servePopulations(const std::vector<PopulationFixture>& populations);
    // The account's localization (GET users/<id>) and its legal opt-ins status (GET users/me).
    void serveUser(const UserFixture& user);
    // The club friend list (GET), the invitations (POST, answered 200), and for each friend its acceptance (PUT,
    // 200) and removal (DELETE, 204).
    void serveFriends(const std::vector<FriendFixture>& friends);
    // The requests of `method` for `path`.
    std::vector<ReceivedRequest> requestsOf(const std::string& method, const std::string& path) const;
    // The remote-log records posted to `path` so far, in the order they were posted.
    std::vector<nlohmann::json> remoteLogRecords(const std::string& path = kRemoteLogsPath) const;

private:
    LoopbackHttpServer m_server;
};

// A post as the social feed service returns it, in the session's space, with one comment and one like.
nlohmann::json wallPostJson(const std::string& postId, const std::string& message);

// A news item of the session's space, valid as the news service publishes it.
nlohmann::json newsItemJson(const std::string& newsId);

// The values of a request target's query parameters, percent-decoded, by name.
std::vector<std::pair<std::string, std::string>> queryParameters(const std::string& target);
// A query value's comma-separated items, each percent-decoded.
std::vector<std::string> queryList(const std::string& target, const std::string& name);

// The error reply of a service, with its seven keys.
std::string serviceErrorJson(int httpCode, int errorCode, const std::string& message);

}  // namespace cstest
