// The fixtures of the services test server and its routes.
#include "tests/support/client-sdk/ServicesTestServer.h"

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestPki.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace cstest {

std::string SessionFixture::json() const
{
    return nlohmann::json{{"platformType", "vantapass"}, {"ticket", ticket},       {"profileId", profileId},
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
    const nlohmann::json retries = {{"maxCount", 2},
                                    {"retryParam", {{"initialDelayMsec", 0}, {"incrementFactorMsec", 0}, {"randomDelayMsec", 0}}},
                                    {"timeoutParam", {{"initialDelayMsec", 5000}, {"incrementFactorMsec", 0}}}};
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
    if (!custom.empty())
        configuration["custom"] = nlohmann::json::parse(custom);
    return nlohmann::json{{"configuration", configuration}, {"relatedPopulations", nlohmann::json::array()}}.dump();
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
