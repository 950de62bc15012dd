// The fixtures of the services test server and its routes.
#include "tests/support/client-sdk/ServicesTestServer.h"

#include "corservices/services/configuration/ConfigInfoParamReaders.h"

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestPki.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace cstest {

std::string SessionFixture::json() const
{
    return nlohmann::json{{"platformType", platformType}, {"ticket", ticket},       {"profileId", profileId},
                          {"userId", userId},            {"nameOnPlatform", "tester"}, {"environment", environment},
                          {"expiration", expiration},    {"spaceId", spaceId},     {"clientIp", "127.0.0.1"},
                          {"serverTime", serverTime},    {"sessionId", sessionId}, {"rememberMeTicket", nullptr},
                          {"sessionKey", sessionKey}}
        .dump();
}

std::string ConfigurationFixture::json(const std::string& servicesBase) const
{
    std::vector<std::pair<std::string, bool>> all = {
        {"NotificationWebsocket", false},     {"WebSocketClient", false},        {"Event", false},
        {"PopulationsAutomaticFetch", false}, {"PopulationsSendInPlayerStart", false},
        {"PopulationsAutomaticUpdate", false}, {"PrimaryStore", false},          {"PrimaryStoreAutomaticFetch", false},
        {"PrimaryStoreSendEvent", false},
    };
    // A switch the test sets takes the place of the default of the same name.
    std::erase_if(all, [this](const auto& entry) {
        return std::any_of(switches.begin(), switches.end(), [&](const auto& set) { return set.first == entry.first; });
    });
    all.insert(all.end(), switches.begin(), switches.end());
    nlohmann::json featureSwitches = nlohmann::json::array();
    for (const auto& [name, value] : all)
        featureSwitches.push_back({{"name", name}, {"value", value}});
    nlohmann::json gatewayResources =
        nlohmann::json::array({{{"name", "remote_logs"}, {"url", servicesBase + "/{version}/remote_logs"}, {"version", 1}}});
    for (const auto& [name, version] : resources)
        gatewayResources.push_back({{"name", name}, {"url", servicesBase + "/{version}/" + name}, {"version", version}});
    for (const auto& [name, url] : resourceUrls)
        gatewayResources.push_back({{"name", name}, {"url", url}});
    const nlohmann::json retries =
        !sdkHttpParam.empty()
            ? nlohmann::json::parse(sdkHttpParam)
            : nlohmann::json{{"maxCount", 2},
                             {"retryParam",
                              {{"initialDelayMsec", corservices::kLeastConfiguredRetryDelayMsec},
                               {"incrementFactorMsec", 0},
                               {"randomDelayMsec", 0}}},
                             {"timeoutParam", {{"initialDelayMsec", httpTimeoutMs}, {"incrementFactorMsec", 0}}}};
    nlohmann::json remoteLogs = {{"corservicesLogLevel", sdkRemoteLogLevel},
                                 {"corservicesMaxTextLength", 4096},
                                 {"prodLogLevel", gameRemoteLogLevel},
                                 {"prodMaxTextLength", gameRemoteLogMaxTextLength}};
    if (!gameRemoteLogUrl.empty())
        remoteLogs["remoteLogCustomUrl"] = gameRemoteLogUrl;
    nlohmann::json platform = {{"platform", "PC"}, {"spaceId", spaceId}};
    for (const auto& [key, value] : platformConfig)
        platform[key] = value;
    nlohmann::json configuration = {
        {"platformConfig", platform},
        {"sdkConfig", {{"httpParam", retries}, {"remoteLogs", remoteLogs}}},
        {"featuresSwitches", featureSwitches},
        {"gatewayResources", gatewayResources},
    };
    if (!sdkWebsocketParam.empty())
        configuration["sdkConfig"]["websocketParam"] = nlohmann::json::parse(sdkWebsocketParam);
    if (!clubServices.empty()) {
        configuration["clubServices"] = nlohmann::json::array();
        for (const auto& [name, url] : clubServices)
            configuration["clubServices"].push_back({{"name", name}, {"url", url}});
    }
    if (!custom.empty())
        configuration["custom"] = nlohmann::json::parse(custom);
    nlohmann::json related = nlohmann::json::array();
    for (const auto& [name, subject] : relatedPopulations)
        related.push_back({{"name", name}, {"subject", subject}});
    return nlohmann::json{{"configuration", configuration}, {"relatedPopulations", related}}.dump();
}

nlohmann::json ProfileFixture::json() const
{
    nlohmann::json profile = nlohmann::json::object();
    for (const auto& [key, value] : {std::pair<const char*, const std::string&>{"profileId", profileId},
                                     {"userId", userId},
                                     {"platformType", platformType},
                                     {"idOnPlatform", idOnPlatform},
                                     {"nameOnPlatform", nameOnPlatform}}) {
        if (!value.empty())
            profile[key] = value;
    }
    return profile;
}

nlohmann::json PopulationFixture::json() const
{
    nlohmann::json population = {{"name", name}, {"obj", object}, {"subject", subject}, {"spaceId", spaceId}};
    if (!assignmentTime.empty())
        population["assignmentTime"] = assignmentTime;
    return population;
}

nlohmann::json FriendFixture::json() const
{
    return {{"pid", pid}, {"nameOnPlatform", nameOnPlatform}, {"state", state}};
}

namespace {

std::string percentDecoded(const std::string& text)
{
    std::string decoded;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '%' && index + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[index + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[index + 2]))) {
            decoded += static_cast<char>(std::strtol(text.substr(index + 1, 2).c_str(), nullptr, 16));
            index += 2;
        } else {
            decoded += text[index];
        }
    }
    return decoded;
}

std::vector<std::string> splitOn(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

bool equalNoCase(const std::string& left, const std::string& right)
{
    return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool listHolds(const std::vector<std::string>& list, const std::string& value)
{
    return !value.empty() &&
           std::any_of(list.begin(), list.end(), [&](const std::string& item) { return equalNoCase(item, value); });
}

}  // namespace

std::vector<std::pair<std::string, std::string>> queryParameters(const std::string& target)
{
    std::vector<std::pair<std::string, std::string>> parameters;
    const std::size_t mark = target.find('?');
    if (mark == std::string::npos)
        return parameters;
    for (const std::string& pair : splitOn(target.substr(mark + 1), '&')) {
        const std::size_t equals = pair.find('=');
        parameters.emplace_back(percentDecoded(pair.substr(0, equals)),
                                equals == std::string::npos ? "" : pair.substr(equals + 1));
    }
    return parameters;
}

std::vector<std::string> queryList(const std::string& target, const std::string& name)
{
    for (const auto& [key, value] : queryParameters(target)) {
        if (key != name)
            continue;
        std::vector<std::string> items;
        for (const std::string& item : splitOn(value, ','))
            items.push_back(percentDecoded(item));
        return items;
    }
    return {};
}

ServicesTestServer::ServicesTestServer() : m_server(TestPki::get().services) {}

std::string ServicesTestServer::host() const
{
    return "localhost:" + std::to_string(m_server.port());
}

std::string ServicesTestServer::base() const
{
    return "https://" + host();
}

corservices::SystemConfig ServicesTestServer::systemConfig() const
{
    return corservices::SystemConfig(
        corservices::ThreadingConfig(), corservices::HttpConfig(),
        corservices::ServicesConfig(host().c_str(), TestPki::get().authority.rootFile().c_str()));
}

std::string ServicesTestServer::configurationPath()
{
    return std::string("/v2/applications/") + kTestApplicationId + "/configuration";
}

void ServicesTestServer::serve(const SessionFixture& session, const ConfigurationFixture& configuration)
{
    const std::string sessionReply = session.json();
    m_server.route(kSessionsPath, [sessionReply](const ReceivedRequest& request) {
        return request.method == "DELETE" ? ScriptedResponse::withBody(204, "")
                                          : ScriptedResponse::withBody(200, sessionReply);
    });
    m_server.route(configurationPath(), {ScriptedResponse::withBody(200, configuration.json(base()))});
    m_server.route(kRemoteLogsPath, {ScriptedResponse::withBody(200, "{}")});
}

void ServicesTestServer::serveProfiles(const std::vector<ProfileFixture>& profiles)
{
    m_server.route(kProfilesPath, [profiles](const ReceivedRequest& request) {
        const std::vector<std::string> profileIds = queryList(request.target, "profileId");
        const std::vector<std::string> idsOnPlatform = queryList(request.target, "idOnPlatform");
        const std::vector<std::string> names = queryList(request.target, "nameOnPlatform");
        const std::vector<std::string> userIds = queryList(request.target, "userId");
        const std::vector<std::string> platform = queryList(request.target, "platformType");
        nlohmann::json found = nlohmann::json::array();
        for (const ProfileFixture& profile : profiles) {
            const bool onPlatform = platform.empty() || listHolds(platform, profile.platformType);
            if (listHolds(profileIds, profile.profileId) || listHolds(userIds, profile.userId) ||
                (onPlatform && (listHolds(idsOnPlatform, profile.idOnPlatform) || listHolds(names, profile.nameOnPlatform))))
                found.push_back(profile.json());
        }
        return ScriptedResponse::withBody(200, nlohmann::json{{"profiles", found}}.dump());
    });
}

void ServicesTestServer::servePopulations(const std::vector<PopulationFixture>& populations)
{
    nlohmann::json list = nlohmann::json::array();
    for (const PopulationFixture& population : populations)
        list.push_back(population.json());
    const std::string answer = nlohmann::json{{"populations", list}}.dump();
    m_server.route(kPopulationsPath, {ScriptedResponse::withBody(200, answer)});
    m_server.route(kPopulationsDataPath, {ScriptedResponse::withBody(200, answer)});
}

void ServicesTestServer::serveUser(const UserFixture& user)
{
    m_server.route(std::string(kUsersPath) + "/" + user.userId,
                   {ScriptedResponse::withBody(200, nlohmann::json{{"country", user.country},
                                                                   {"preferredLanguage", user.preferredLanguage}}
                                                        .dump())});
    m_server.route(kOwnUserPath, {ScriptedResponse::withBody(
                                     200, nlohmann::json{{"hasAcceptedLegalOptins", user.hasAcceptedLegalOptins}}.dump())});
}

void ServicesTestServer::serveFriends(const std::vector<FriendFixture>& friends)
{
    nlohmann::json list = nlohmann::json::array();
    for (const FriendFixture& friendFixture : friends) {
        list.push_back(friendFixture.json());
        m_server.route(friendsPath() + "/" + friendFixture.pid, [](const ReceivedRequest& request) {
            return ScriptedResponse::withBody(request.method == "DELETE" ? 204 : 200, "");
        });
    }
    const std::string answer = nlohmann::json{{"friends", list}}.dump();
    m_server.route(friendsPath(), [answer](const ReceivedRequest& request) {
        return ScriptedResponse::withBody(200, request.method == "GET" ? answer : "{}");
    });
}

std::vector<std::pair<std::string, std::string>> ServicesTestServer::socialFeedUrlTemplates() const
{
    return {{"wall", base() + "/{version}/profiles/{profileId}/wall"},
            {"all_walls", base() + "/{version}/profiles/{profileId}/all_walls"},
            {"wall/comments", base() + "/{version}/posts/{postId}/comments"},
            {"wall/likes", base() + "/{version}/posts/{postId}/likes"},
            {"wall/post", base() + "/{version}/posts/{postId}"}};
}

nlohmann::json wallPostJson(const std::string& postId, const std::string& message)
{
    const SessionFixture session;
    const nlohmann::json author = {{"id", session.profileId}};
    return {{"id", postId},
            {"from", author},
            {"to", author},
            {"message", message},
            {"type", "post"},
            {"subtype", "news"},
            {"createdTime", "2026-03-01T10:00:00Z"},
            {"spaceId", session.spaceId},
            {"obj", {{"k", 1}}},
            {"comments", {{{"id", "c1"}, {"from", author}, {"message", "nice"}, {"createdTime", "2026-03-01T10:01:00Z"}}}},
            {"likes", {{{"from", author}, {"createdTime", "2026-03-01T10:02:00Z"}}}}};
}

nlohmann::json newsItemJson(const std::string& newsId)
{
    const SessionFixture session;
    return {{"profileId", session.profileId},
            {"spaceId", session.spaceId},
            {"newsId", newsId},
            {"type", "message"},
            {"placement", "home"},
            {"priority", 1},
            {"displayTime", 30},
            {"publicationDate", "2026-03-01T10:00:00Z"},
            {"locale", "en-US"},
            {"title", "News " + newsId},
            {"links", {{{"type", "url"}, {"param", "https://example.com/" + newsId}}}},
            {"obj", {{"k", 1}}}};
}

std::vector<ReceivedRequest> ServicesTestServer::requestsOf(const std::string& method, const std::string& path) const
{
    return m_server.requestsOf(method, path);
}

std::vector<nlohmann::json> ServicesTestServer::remoteLogRecords(const std::string& path) const
{
    std::vector<nlohmann::json> records;
    for (const ReceivedRequest& request : requestsOf("POST", path)) {
        for (const nlohmann::json& record : nlohmann::json::parse(request.body))
            records.push_back(record);
    }
    return records;
}

std::string serviceErrorJson(int httpCode, int errorCode, const std::string& message)
{
    return nlohmann::json{{"transactionId", "4d5e6f70-8192-4a0b-9c1d-2e3f4a5b6c7d"},
                          {"errorCode", errorCode},
                          {"errorContext", "tests"},
                          {"httpCode", httpCode},
                          {"message", message},
                          {"moreInfo", ""},
                          {"transactionTime", "2026-03-01T10:00:00.000Z"}}
        .dump();
}

}  // namespace cstest
