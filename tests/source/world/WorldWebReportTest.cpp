// The web report in a running client against the loopback HTTPS server: the form it posts (method,
// path, fields, headers, the TLS name) no sooner than a second after it was asked for, the address
// rules, and what each ending leaves: a failure logged as an error (a refused certificate, a refused
// connection, an error status), nothing shown to the player, and the HTTP component gone.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/gui/HTTPComponent.h"
#include "source/App.h"
#include "source/world/WorldWebReport.h"
#include "tests/support/client-sdk/LoopbackHttpServer.h"
#include "tests/support/client-sdk/TestPki.h"
#include "tests/support/engine/TestAuthorityTrust.h"
#include "tests/support/game/GameSessionTest.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using cstest::LoopbackHttpServer;
using cstest::ScriptedResponse;

constexpr const char* kWebReportTestPath = "api/v1/report/world";

class WorldWebReportTest : public testsupport::GameSessionTest {
protected:
    WorldWebReportTest() { StartClient(); }

    static HTTPComponent* ReportComponent()
    {
        return dynamic_cast<HTTPComponent*>(GetEntityRoot()->GetComponentByName(kWebReportComponentName));
    }

    bool LoggedSince(size_t from, const std::string& text)
    {
        return m_system.DebugOutput().Text().find(text, from) != std::string::npos;
    }
    size_t LogSize() { return m_system.DebugOutput().Text().size(); }

    testsupport::TestAuthorityTrust m_trust;
    const cstest::TestPki& m_pki = cstest::TestPki::get();
};

TEST_F(WorldWebReportTest, TheFormIsPostedOverHttpsASecondAfterItWasAskedFor)
{
    LoopbackHttpServer service(m_pki.services);
    service.route("/svc/api/v1/report/world", {ScriptedResponse::withBody(200, "thanks")});
    struct Case {
        const char* what;
        std::map<std::string, std::string> fields;
        const char* method;
        const char* body;
    };
    const Case cases[] = {
        {"two fields", {{"reason", "x y&z"}, {"bram_id", "7"}}, "POST", "bram%5Fid=7&reason=x+y%26z"},
        // Without a field the request still goes out, as a GET.
        {"no field", {}, "GET", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = service.requests().size();
        const size_t logStart = LogSize();
        m_app->SetErrorFlag(false);
        ASSERT_TRUE(SendWebReport(service.url("/svc/", "localhost"), kWebReportTestPath, c.fields));
        ASSERT_NE(ReportComponent(), nullptr);
        RunFor(1000 - kFrameMs);
        EXPECT_EQ(ReportComponent()->GetState(), HTTPComponent::kStateIdle);
        ASSERT_TRUE(RunUntilAnswered([&] { return service.requests().size() > before; }, "the report's request"));
        const cstest::ReceivedRequest request = service.requests().back();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.target, "/svc/api/v1/report/world");
        EXPECT_EQ(request.header("Host"), "localhost");
        EXPECT_EQ(request.serverName, "localhost");
        EXPECT_EQ(request.body, c.body);
        if (*c.body) {
            EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
            EXPECT_EQ(request.header("Content-Length"), std::to_string(std::string(c.body).size()));
        }
        ASSERT_TRUE(RunUntilAnswered([] { return ReportComponent() == nullptr; }, "the report to end"));
        EXPECT_FALSE(LoggedSince(logStart, "ERROR:"));
        EXPECT_FALSE(m_app->GetErrorFlag());
    }
}

TEST_F(WorldWebReportTest, EachFailureIsLoggedAsAnErrorAndTheComponentGoes)
{
    uint16_t closedPort = 0;
    {
        LoopbackHttpServer closed(m_pki.services);
        closedPort = closed.port();
    }
    struct Case {
        const char* what;
        const cstest::TestCertificate* certificate;
        int status;
        // Empty when the ending is no failure.
        const char* error;
        const char* reason;
    };
    const Case cases[] = {
        {"an untrusted certificate", &m_pki.rogue, 200, "`4Unable to connect to the network.``",
         "TLS handshake with localhost failed: the server's certificate was refused"},
        {"a refused connection", nullptr, 0, "`4Can't find website.  Bad url or no internet?", "Failed to connect"},
        {"not found", &m_pki.services, 404, "`4Server gave a 404: File not found. Bad url?", ""},
        {"a server error", &m_pki.services, 500, "`4Unable to connect to the network.``", ""},
        // Any other status is the service's reply, which is not looked at.
        {"refused by the service", &m_pki.services, 403, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<LoopbackHttpServer> service;
        if (c.certificate) {
            service = std::make_unique<LoopbackHttpServer>(*c.certificate);
            service->route("/api/v1/report/world", {ScriptedResponse::withBody(c.status, "status")});
        }
        const uint16_t port = service ? service->port() : closedPort;
        const size_t logStart = LogSize();
        m_app->SetErrorFlag(false);
        ASSERT_TRUE(SendWebReport("https://localhost:" + std::to_string(port) + "/", kWebReportTestPath, {{"a", "1"}}));
        RunFor(1000);
        ASSERT_TRUE(RunUntilAnswered([] { return ReportComponent() == nullptr; }, "the report to end"));
        if (!*c.error) {
            EXPECT_FALSE(LoggedSince(logStart, "ERROR:"));
            EXPECT_FALSE(m_app->GetErrorFlag());
            continue;
        }
        EXPECT_TRUE(LoggedSince(logStart, std::string("ERROR: ") + c.error));
        EXPECT_TRUE(LoggedSince(logStart, c.reason));
        EXPECT_TRUE(m_app->GetErrorFlag());
        if (c.certificate == &m_pki.rogue) {
            EXPECT_TRUE(service->requests().empty());
        }
    }
}

TEST_F(WorldWebReportTest, AddressesOtherThanHttpsOrLoopbackHttpAreRefused)
{
    struct Case {
        const char* address;
        const char* logged;
    };
    const Case cases[] = {
        {"http://example.org/", "No web report sent to http://example.org/: plain http is only used on the loopback interface"},
        {"ftp://example.org/", "No web report sent to ftp://example.org/: "},
        {"https:///", "No web report sent to https:///: "},
        {"", "No web report sent to : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_FALSE(SendWebReport(c.address, kWebReportTestPath, {{"a", "1"}}));
        EXPECT_EQ(ReportComponent(), nullptr);
        EXPECT_TRUE(Logged(c.logged));
    }
}

}  // namespace
