// TLS of the engine's requests against servers holding certificates of the run-time test CA (and of an untrusted
// one): chain and host name are verified for every host, and the services' own host must also present a pinned
// key somewhere in its chain.
#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/log/EventLog.h"
#include "tests/client-sdk/http/HttpTestSupport.h"
#include "tests/support/client-sdk/LoopbackHttpServer.h"
#include "tests/support/client-sdk/TestPki.h"
#include "tests/support/client-sdk/TrustCases.h"

#include <corservices/core/http/HttpGet.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::ScriptedResponse;
using cstest::PinChoice;
using cstest::pinsFor;
using cstest::TestPki;

TEST(HttpTlsTest, EveryHostIsVerifiedAndTheServicesHostIsPinned)
{
    for (const cstest::TrustCase& c : cstest::trustCases()) {
        SCOPED_TRACE(c.name);
        cstest::LoopbackHttpServer server(*c.certificate);
        server.route("/secure", {ScriptedResponse::withBody(200, "secret")});
        cstest::HttpLibrary library(pinsFor(c.pins));
        library.instance().showPlainLines();
        // A TLS failure is not retried: another try cannot make the certificate acceptable.
        AsyncResult<HttpResponse> result =
            library.send(HttpGet(server.url("/secure", c.host).c_str(), HttpHeader()), cstest::quickRetries(2));
        ASSERT_TRUE(cstest::completes(result));
        const std::vector<std::string> texts = cstest::takeLogTexts();
        if (c.succeeds) {
            ASSERT_TRUE(result.hasSucceeded()) << result.getError().m_code;
            EXPECT_EQ(result.getResult().getBodyAsString(), String("secret"));
            const std::string expectedName = std::string(c.host) == "localhost" ? "localhost" : "";
            EXPECT_EQ(server.requests().front().serverName, expectedName);
            continue;
        }
        EXPECT_TRUE(result.hasFailed());
        EXPECT_EQ(result.getError().m_code, HttpErrors::TLS_FAILED);
        EXPECT_TRUE(server.requests().empty());
        EXPECT_EQ(cstest::anyContains(texts, "has a pinned key"), c.pins == PinChoice::Unrelated);
    }
}

// The scheme names TLS in any case: every spelling of it is verified (an untrusted chain refused), and only the
// plain scheme goes without.
TEST(HttpTlsTest, TheSchemeIsVerifiedWhateverItsCase)
{
    const struct {
        const char* scheme;
        bool trusted;
        bool succeeds;
    } cases[] = {{"https", true, true},  {"https", false, false}, {"HTTPS", false, false},
                 {"Https", false, false}, {"hTtPs", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + (c.trusted ? ", trusted chain" : ", untrusted chain"));
        cstest::LoopbackHttpServer server(c.trusted ? TestPki::get().storage : TestPki::get().rogue);
        server.route("/secure", {ScriptedResponse::withBody(200, "secret")});
        cstest::HttpLibrary library(pinsFor(PinChoice::None));
        const std::string url = server.url("/secure", "127.0.0.1");
        const std::string spelled = c.scheme + url.substr(url.find("://"));
        AsyncResult<HttpResponse> result = library.send(HttpGet(spelled.c_str(), HttpHeader()), cstest::quickRetries(0));
        ASSERT_TRUE(cstest::completes(result));
        if (c.succeeds) {
            ASSERT_TRUE(result.hasSucceeded()) << result.getError().m_code;
            EXPECT_EQ(result.getResult().getBodyAsString(), String("secret"));
            continue;
        }
        EXPECT_EQ(result.getError().m_code, HttpErrors::TLS_FAILED);
        EXPECT_TRUE(server.requests().empty());
    }
}

}  // namespace
}  // namespace corservices
