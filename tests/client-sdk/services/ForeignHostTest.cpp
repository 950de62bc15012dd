// A downloaded configuration document that moves a resource to another host cannot take the session's credentials
// there. The sessions resource moved to a second loopback HTTPS server (a certificate of the test CA for 127.0.0.1,
// outside the services' domain "localhost") gets the session's deletion without its Authorization header, while
// the same deletion at the services' own host carries it, and so does the services' own host over plain HTTP, where
// the ticket would travel in clear.
#include "tests/client-sdk/services/ServicesTestSupport.h"
#include "tests/support/client-sdk/TestPki.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cstest::ConfigurationFixture;
using cstest::LoopbackHttpServer;
using cstest::ReceivedRequest;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::SessionFixture;

TEST(ForeignHostTest, ASessionCallMovedOutsideTheServicesDomainArrivesThereWithoutItsCredentials)
{
    struct Case {
        const char* name;
        bool foreign;
        bool plain;
    };
    const Case cases[] = {
        {"the sessions resource at the services' own host", false, false},
        {"the sessions resource at another host", true, false},
        {"the sessions resource at the services' own host over plain HTTP", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesTestServer services;
        LoopbackHttpServer secureOther(cstest::TestPki::get().storage);
        LoopbackHttpServer plainOther;
        LoopbackHttpServer& other = c.plain ? plainOther : secureOther;
        other.route(ServicesTestServer::kSessionsPath, {ScriptedResponse::withBody(204, "")});
        const SessionFixture session;
        ConfigurationFixture configuration;
        const std::string host = !c.foreign ? services.base() : other.url("", c.plain ? "localhost" : "127.0.0.1");
        configuration.resourceUrls = {{"sessions", host + "/{version}/profiles/sessions"}};
        services.serve(session, configuration);

        cstest::ConfiguredServices library(services);
        ASSERT_EQ(library.result(), corservices::ConfigureResult::Success);
        corservices::Facade facade;
        const corservices::AsyncResult<void*> created = cstest::createTestSession(facade);
        ASSERT_TRUE(created.hasSucceeded()) << created.getError().m_message.getUtf8();
        corservices::AsyncResult<void*> deleted = facade.deleteSession();
        ASSERT_TRUE(deleted.wait(cstest::kCallDeadlineMs));
        EXPECT_TRUE(deleted.hasSucceeded()) << deleted.getError().m_message.getUtf8();

        const std::vector<ReceivedRequest> atServices = services.requestsOf("DELETE", ServicesTestServer::kSessionsPath);
        const std::vector<ReceivedRequest> atOther = other.requestsOf("DELETE", ServicesTestServer::kSessionsPath);
        ASSERT_EQ(atServices.size(), c.foreign ? 0u : 1u);
        ASSERT_EQ(atOther.size(), c.foreign ? 1u : 0u);
        const ReceivedRequest& request = c.foreign ? atOther[0] : atServices[0];
        if (!c.foreign) {
            EXPECT_EQ(request.header("Authorization"), "Cor_v1 t=" + session.ticket);
            continue;
        }
        EXPECT_FALSE(request.hasHeader("Authorization"));
        EXPECT_EQ(request.header("Cor-SessionId"), session.sessionId) << "the rest of the call is unchanged";
        for (const auto& [name, value] : request.headers)
            EXPECT_EQ(value.find(session.ticket), std::string::npos) << name << ": " << value;
        EXPECT_EQ(request.body.find(session.ticket), std::string::npos);
    }
}

}  // namespace
