// What the HTTP request job sends to the facade's remote log, by the request's remote-log mode: every outcome in
// mode 2 (Info for 200 to 399, Error otherwise), failures in modes 1 and 2, nothing in mode 0, and a cancelled
// request; the records carry the request's printout with its credentials masked.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "corservices/core/log/RemoteLoggerHelper.h"
#include "corservices/core/log/RemoteLoggerSdk.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/http/HttpGet.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::ConfigurationFixture;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::SessionFixture;

// Both tests send to this path and give it their own scripted replies first, so what the server
// answers is decided by the test and not by the fixture.
constexpr const char* kHttpProbePath = "/v1/http-probe";

class HttpRequestRemoteLogTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the library is already configured against
    // `m_services` here. What must come next is that the session and configuration are served
    // before SetUp creates the session.
    HttpRequestRemoteLogTest()
    {
        m_configuration.sdkRemoteLogLevel = "Info";
        m_services.serve(m_session, m_configuration);
    }

    void SetUp() override
    {
        ASSERT_EQ(m_library.result(), ConfigureResult::Success);
        ASSERT_TRUE(cstest::createTestSession(m_facade).hasSucceeded());
        // The mode 2 success and redirect cases expect Info records, so the threshold is set on
        // the logger instance as well as in the served configuration.
        m_facade.getFacadeInternal()->getRemoteLoggerInstance().setLogLevel(RemoteLogLevel::Info);
    }

    // The request's outcome through the facade's HTTP client, under `description` and `mode`.
    AsyncResult<HttpResponse> send(const std::string& description, int mode)
    {
        const FacadeInterface view(*m_facade.getFacadeInternal());
        const HttpGet request(String((m_services.base() + kHttpProbePath).c_str()), view.getRestHeaders());
        AsyncResult<HttpResponse> result = view.sendRequest(request, LogCategory::Test, String(description.c_str()), mode);
        // A failed request also counts as finished here. A timeout marks the test as failed but
        // still hands the result back, because a non-fatal check is the one that can be used in a
        // function returning a value.
        EXPECT_TRUE(result.wait(cstest::kCallDeadlineMs));
        return result;
    }

    // The records posted so far whose body holds `text`.
    std::vector<nlohmann::json> recordsWith(const std::string& text) const
    {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& record : m_services.remoteLogRecords()) {
            // A record without a body reads as an empty string and so matches no search text,
            // instead of throwing.
            if (record.value("body", std::string()).find(text) != std::string::npos)
                found.push_back(record);
        }
        return found;
    }

    // Declaration order matters: the library is configured from the server, and the facade needs a
    // configured library. Destruction runs the other way, so the server outlives both.
    SessionFixture m_session;
    ConfigurationFixture m_configuration;
    ServicesTestServer m_services;
    cstest::ConfiguredServices m_library{m_services};
    Facade m_facade;
};

TEST_F(HttpRequestRemoteLogTest, EachModeSendsTheOutcomesItAsksFor)
{
    // The connection ends without any HTTP status, which makes the request itself fail. A 404 or
    // 500, by contrast, is a completed request with an error status.
    ScriptedResponse dropped;
    dropped.dropWithoutReply = true;
    const struct {
        const char* description;
        int mode;
        ScriptedResponse reply;
        // The record's level and text; none expected when empty.
        std::string level;
        std::string text;
    } cases[] = {
        {"mode 2 success", 2, ScriptedResponse::withBody(200, "{}"), "Info", "Http request launched from: mode 2 success"},
        {"mode 2 redirect", 2, ScriptedResponse::withBody(302, ""), "Info", "Http request launched from: mode 2 redirect"},
        {"mode 2 refusal", 2, ScriptedResponse::withBody(404, "{}"), "Error", "Http request launched from: mode 2 refusal"},
        {"mode 2 failure", 2, dropped, "Error", "Failure on request: "},
        {"mode 1 success", 1, ScriptedResponse::withBody(200, "{}"), "", "Http request launched from: mode 1 success"},
        {"mode 1 failure", 1, dropped, "Error", "Failure on request: "},
        {"mode 0 refusal", 0, ScriptedResponse::withBody(500, "{}"), "", "Http request launched from: mode 0 refusal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        m_services.http().route(kHttpProbePath, {c.reply});
        // The failure text doesn't name its case, so records of earlier cases match it too. In the
        // mode 1 failure case one record is already there from mode 2; the total becomes 2, and 2
        // - 1 gives the one expected.
        const std::size_t failuresBefore = recordsWith("Failure on request: ").size();
        send(c.description, c.mode);
        // A marker record behind it: once the marker arrived, the outcome's record would have too.
        const std::string marker = std::string("after ") + c.description;
        // This is what makes an expected count of zero conclusive. The marker reads "after mode 0
        // refusal", which doesn't contain "launched from: mode 0 refusal", so it is never counted
        // as the outcome's own record.
        RemoteLoggerHelper::sendIfEnabled(*m_facade.getFacadeInternal(), LogLevel::Error, LogCategory::Test, marker.c_str());
        ASSERT_TRUE(cstest::eventually([&] { return !recordsWith(marker).empty(); }));
        const std::vector<nlohmann::json> records = recordsWith(c.text);
        const std::size_t expected = c.level.empty() ? 0u : 1u;
        if (c.text == "Failure on request: ") {
            EXPECT_EQ(records.size() - failuresBefore, expected);
        } else {
            EXPECT_EQ(records.size(), expected);
        }
        // Cases that expect no record have nothing more to inspect, and the check for an empty
        // list keeps `back()` valid when a count has already failed.
        if (records.empty() || c.level.empty())
            continue;
        // The newest match is the current case's record, which matters for the failure text shared
        // by two cases.
        const nlohmann::json& record = records.back();
        EXPECT_EQ(record.at("headers").value("logLevel", ""), c.level);
        const std::string body = record.value("body", std::string());
        EXPECT_EQ(body.find(m_session.ticket), std::string::npos) << "the ticket never reaches a record: " << body;
    }
}

TEST_F(HttpRequestRemoteLogTest, ACancelledRequestIsReportedWithItsUrlMasked)
{
    // A request that never gets its answer is still running when it is cancelled below.
    ScriptedResponse hang;
    hang.hang = true;
    m_services.http().route(kHttpProbePath, {hang});
    const FacadeInterface view(*m_facade.getFacadeInternal());
    const HttpGet request(String((m_services.base() + kHttpProbePath + "?ticket=secret-in-query").c_str()),
                          view.getRestHeaders());
    // Mode 0 sends no record for an outcome, so the record found below shows that a cancellation
    // is reported whatever the mode.
    AsyncResult<HttpResponse> result = view.sendRequest(request, LogCategory::Test, "hanging", 0);
    // Cancelling only after the server has seen the request makes sure that a request in flight is
    // cancelled, not one still waiting to start.
    ASSERT_TRUE(cstest::eventually([&] { return !m_services.requestsOf("GET", kHttpProbePath).empty(); }));
    result.cancel();
    ASSERT_TRUE(cstest::eventually([&] { return !recordsWith("Cancelling a request to ").empty(); }));
    const std::string body = recordsWith("Cancelling a request to ").back().value("body", std::string());
    // Masking has to leave the path readable, so the record still tells which request was
    // cancelled, while the ticket's value from the query is gone.
    EXPECT_NE(body.find(kHttpProbePath), std::string::npos) << body;
    EXPECT_EQ(body.find("secret-in-query"), std::string::npos) << body;
}

}  // namespace
}  // namespace corservices
