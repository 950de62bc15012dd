// The session side of the notification connection tests: a session that sends its REST requests with the library's
// HTTP client, records what the dispatcher asks of the configuration, the club caches and the remote log, and owns
// the club and store sources the dispatcher pushes into; and the clients of a session wired to it, as the facade
// wires them.
#pragma once

#include "tests/client-sdk/websocket/WebSocketTestSupport.h"

#include "corservices/core/http/HttpClientImpl.h"
#include "corservices/core/http/HttpEngine.h"
#include "corservices/core/notifications/NotificationSourceImpl.h"
#include "corservices/services/notification/ConnectionClient.h"
#include "corservices/services/notification/ConnectionSession.h"
#include "corservices/services/notification/WebSocketClient.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/log/LogCategory.h>
#include <corservices/core/log/LogLevel.h>
#include <corservices/services/notification/NotificationClient.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace cstest {

// The dispatcher adds this space to those the caller asks for: the connection test expects the
// request's spaceIds to hold the caller's space first and then this one.
inline const char* kGameSpace = "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee";

class TestConnectionSession : public corservices::ConnectionSession {
public:
    explicit TestConnectionSession(std::string resourceUrl) : m_resourceUrl(std::move(resourceUrl)) {}

    // Atomic, so a test can end the session's validity through setValid while library threads may
    // be reading it.
    bool hasValidSession() const override { return m_valid.load(); }
    corservices::String getNotificationResourceUrl() const override { return m_resourceUrl.c_str(); }
    corservices::HttpHeader getRestHeaders() const override
    {
        corservices::HttpHeader headers;
        // The tests look for this exact value on the REST request and on a TLS upgrade to the
        // services' host, and check that a plain upgrade has no such header.
        headers["Authorization"] = "Cor_v1 t=SESSION-TICKET";
        headers["Cor-AppId"] = "test-app";
        return headers;
    }
    corservices::SpaceId getGameSpaceId() const override { return corservices::SpaceId(kGameSpace); }
    corservices::AsyncResult<corservices::HttpResponse> sendRequest(const corservices::HttpRequest& request,
                                                                    corservices::LogCategory::Enum category,
                                                                    const corservices::String& description) override
    {
        // The client must not repeat a request by itself, because tests count the hits on the REST
        // server as attempts of the connection code: with m_maxCount at 2, the retry test expects
        // exactly 2 hits.
        const corservices::HttpRetryConfig noRetry(0, {}, corservices::HttpRetryConfig::TimeoutParam(5000, 0));
        return m_httpClient.sendRequest(request, corservices::HttpRetryHandler(noRetry, true),
                                        corservices::HttpRequestConfig(category, description, 0));
    }
    void sendRemoteLog(corservices::LogLevel::Enum level, corservices::LogCategory::Enum category,
                       const corservices::String& text) override
    {
        // Tests compare the whole line, such as "remote Warning Connection " followed by the text,
        // so the order and the single spaces matter.
        record(std::string("remote ") + corservices::LogLevel::getString(level) + " " +
               corservices::LogCategory::getString(category) + " " + text.getUtf8());
    }
    bool applyConfigurationUpdate(const corservices::Json& content) override
    {
        // Recorded before the verdict, so a refused update shows up in the calls as well. The
        // unformatted rendering keeps the expected text on one line without extra spaces.
        record("configuration " + std::string(content.renderContent(corservices::Json::Unformatted).getUtf8()));
        // {"configuration":{"a":1}} is accepted and {"nothing":0} is refused; after a refusal the
        // tests expect a remote warning that the configuration was not updated.
        return content["configuration"].isTypeObject();
    }
    corservices::NotificationSourceInternal<corservices::ClubNotification>& getClubNotificationSource() override
    {
        return m_clubSource.getInternal();
    }
    void clearClubPanelUrlCache(const corservices::SpaceId& spaceId) override
    {
        // An invalid id stands for every space: a message whose spaceId is "not an id", or that
        // has none, is recorded as "panel all".
        record(spaceId.isValid() ? "panel " + std::string(static_cast<const corservices::String&>(spaceId).getUtf8())
                                 : std::string("panel all"));
    }
    // The unit is recorded as its number, as in "cache 8", so renumbering CacheUnit changes the
    // lists the tests expect.
    void invalidateClubCache(corservices::CacheUnit::Enum unit) override { record("cache " + std::to_string(unit)); }
    corservices::NotificationSourceInternal<corservices::SecondaryStoreNotification>&
    getSecondaryStoreNotificationSource() override
    {
        return m_storeSource.getInternal();
    }

    void setValid(bool valid) { m_valid.store(valid); }
    // What the dispatcher asked of the session, in order; taken out.
    std::vector<std::string> takeCalls()
    {
        std::lock_guard lock(m_mutex);
        // Leaves an empty list behind, so the next call returns only what was recorded since.
        return std::exchange(m_calls, {});
    }

    // Public so that a test can create its listeners straight on the sources the dispatcher pushes
    // into.
    corservices::NotificationSource<corservices::ClubNotification> m_clubSource;
    corservices::NotificationSource<corservices::SecondaryStoreNotification> m_storeSource;

private:
    void record(const std::string& call)
    {
        // Calls can come from library threads while the test takes the list, so both sides hold
        // the same mutex.
        std::lock_guard lock(m_mutex);
        m_calls.push_back(call);
    }

    std::string m_resourceUrl;
    std::atomic<bool> m_valid{true};
    // The engine is fetched from the library instance during construction, without a check, so the
    // library must be up before a session is made. The fixture ensures this by declaring its
    // library member ahead of its clients.
    corservices::HttpClientImpl m_httpClient{corservices::InstancesManager::getInstanceNoCheck()->getHttpEngine()};
    std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// A session's notification side, wired as the facade wires it.
struct SessionClients {
    explicit SessionClients(const std::string& resourceUrl)
        : session(resourceUrl), websocket(notifications), connection(session, notifications, websocket)
    {
    }

    // The order of these members matters: they are built from top to bottom, and connection is
    // given the three above it. Destruction runs the other way, so connection goes first, while
    // the others still exist.
    TestConnectionSession session;
    corservices::NotificationClient notifications;
    corservices::WebSocketClient websocket;
    corservices::ConnectionClient connection;
};

}  // namespace cstest
