// The per-device value of the mobile game-configuration service over real HTTPS on loopback: the queries of the
// three actions byte for byte, the readings of the replies (value, federated id) and what a failed or malformed
// reply gives; and the development account a host asks for.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "corservices/services/FacadeInterface.h"
#include "corservices/services/authentication/CorMobileCloud.h"

#include <corservices/PlatformHelper.h>

#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using corservices::CorMobileCloud;
using corservices::String;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;

constexpr const char* kProfilePath = "/profile/";

using cstest::text;

// The query of the last request the service received.
std::string lastQuery(const ServicesTestServer& services)
{
    const auto requests = services.requestsOf("GET", kProfilePath);
    if (requests.empty())
        return std::string();
    const std::string& target = requests.back().target;
    return target.substr(target.find('?') + 1);
}

TEST(MobileCloudTest, EachActionSendsItsQueryAndReadsItsReply)
{
    ServicesTestServer services;
    cstest::ConfiguredServices library(services);
    corservices::Facade facade;
    CorMobileCloud cloud(corservices::FacadeInterface(*facade.getFacadeInternal()));

    services.http().route(kProfilePath,
                          {ScriptedResponse::withBody(200, R"({"game": {"private": {"anyKey": "stored value"}}})")});
    EXPECT_EQ(text(cloud.getValue("device 1")), "stored value");
    EXPECT_EQ(lastQuery(services), "productid=997&action=game_get&deviceuid=device%201&keys=%5B%22umtk%22%5D");

    services.http().route(kProfilePath, {ScriptedResponse::withBody(200, R"({"federated_id": "abc"})")});
    EXPECT_EQ(text(cloud.setValue("device-1", "new value")), "abc");
    EXPECT_EQ(lastQuery(services),
              "productid=997&action=game_set&deviceuid=device-1&type=%22full%22"
              "&data=%7B%22umtk%22%3A%22new%20value%22%7D");
    EXPECT_EQ(text(cloud.setValue("device-1", "")), "abc");
    EXPECT_EQ(lastQuery(services),
              "productid=997&action=game_set&deviceuid=device-1&type=%22full%22&data=%7B%22umtk%22%3A%22%22%7D")
        << "an empty value is still sent";
    EXPECT_EQ(text(cloud.resetValue("device-1")), "abc");
    EXPECT_EQ(lastQuery(services), "productid=997&action=game_reset&deviceuid=device-1&data=%5B%22umtk%22%5D");

    // The asynchronous form hands the reply over as it came.
    corservices::AsyncResult<corservices::HttpResponse> raw = CorMobileCloud(cloud).getValueEx("device-1");
    ASSERT_TRUE(raw.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(raw.hasSucceeded());
    EXPECT_EQ(raw.getResult().getStatusCode(), 200u);
    EXPECT_EQ(text(raw.getResult().getBodyAsString()), R"({"federated_id": "abc"})");
    EXPECT_TRUE(cstest::TestHost::instance().takeHostAsserts().empty());

    // Another status gives nothing, without reading the body.
    services.http().route(kProfilePath, {ScriptedResponse::withBody(404, R"({"federated_id": "abc"})")});
    EXPECT_EQ(text(cloud.getValue("device-1")), "");
    EXPECT_EQ(text(cloud.setValue("device-1", "v")), "");
    EXPECT_TRUE(cstest::TestHost::instance().takeHostAsserts().empty());

    // A federated id that is not a text is a failed check and an empty id.
    services.http().route(kProfilePath, {ScriptedResponse::withBody(200, R"({"federated_id": 5})")});
    EXPECT_EQ(text(cloud.resetValue("device-1")), "");
    const auto asserts = cstest::TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].message, "Unexpected result");
    EXPECT_EQ(asserts[0].expression, "ExtractionHelper::ExtractContent(config, items, &content)");
}

TEST(MobileCloudTest, TheValueIsTheFirstMemberOfThePrivateObject)
{
    ServicesTestServer services;
    cstest::ConfiguredServices library(services);
    const struct {
        const char* body;
        const char* value;
        bool failedCheck;
    } cases[] = {
        {R"({})", "", false},
        {R"({"x": {"private": {"k": "abc", "l": "def"}}})", "abc", false},
        {R"({"x": {"PRIVATE": {"other": "abc"}}})", "abc", false},
        {R"({"x": {"private": {}}})", "", false},
        {R"({"x": {"private": {"k": 5}}})", "", false},
        {R"({"x": {"private": "abc"}})", "", true},
        {R"({"x": {"public": {"k": "abc"}}})", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        cstest::TestHost::instance().takeHostAsserts();
        EXPECT_EQ(text(CorMobileCloud::getValueFromBody(c.body)), c.value);
        const auto asserts = cstest::TestHost::instance().takeHostAsserts();
        ASSERT_EQ(asserts.size(), c.failedCheck ? 1u : 0u);
        if (c.failedCheck) {
            EXPECT_EQ(asserts[0].expression,
                      "ExtractionHelper::ExtractContent(config, items.begin()->getItems(), &content)");
        }
    }
}

// An account whose e-mail address and name are both taken exists already: the result is the account the library
// asked for.
TEST(MobileCloudTest, ADevelopmentAccountIsAskedForWithTheTestAccountFields)
{
    ServicesTestServer services;
    services.http().route("/v3/policies/US",
                          {cstest::ScriptedResponse::withBody(
                              200, R"({"ageRequired":13,"communicationOptInDefaultValue":false,"legalOptinsKey":"K",)"
                                   R"("policyAcceptance":"a","policyAcceptanceDefaultValue":false,)"
                                   R"("policyAcceptanceIsRequired":true,"privacyPolicyContent":"p",)"
                                   R"("termOfUseContent":"u","termOfSaleContent":"s","policyLocaleCode":"en-US"})")});
    services.http().route("/v3/users/validatecreation",
                          {cstest::ScriptedResponse::withBody(
                              200, R"({"validationReports":[{"ErrorCode":1003,"Field":"email","Message":"taken"},)"
                                   R"({"ErrorCode":1011,"Field":"nameOnPlatform","Message":"taken"}]})")});
    cstest::ConfiguredServices library(services);
    corservices::AsyncResult<corservices::UserInfoCreation> created =
        corservices::PlatformHelper::createVantapassAccountForDevelopment("devplayer", "pw-1");
    ASSERT_TRUE(created.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(created.hasSucceeded()) << text(created.getError().m_message);
    const corservices::UserInfoCreation& account = created.getResult();
    EXPECT_EQ(text(account.m_nameOnPlatform), "devplayer");
    EXPECT_EQ(text(account.m_password), "pw-1");
    EXPECT_FALSE(account.m_isPasswordGenerationRequested);
    const std::string email = text(account.m_email);
    ASSERT_EQ(email.rfind("devplayer@", 0), 0u) << email;
    EXPECT_EQ(text(account.m_lastName), email.substr(std::string("devplayer").size()));
    EXPECT_EQ(text(account.m_firstName), "devplayer");
    EXPECT_EQ(account.m_dateOfBirth, corservices::Date(1970, 2, 1));
    EXPECT_EQ(account.m_age, 32u);
    EXPECT_EQ(account.m_ageGroup, 3u);
    EXPECT_EQ(account.m_gender, 0u);
}

}  // namespace
