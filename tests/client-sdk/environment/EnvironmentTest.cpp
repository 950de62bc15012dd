// Environment names and host-name prefixes, the error line of values without one, and the base URL template.
#include <corservices/core/configs/Environment.h>

#include "corservices/core/configs/ServicesBaseUrl.h"
#include "corservices/core/log/EventLog.h"

#include "tests/support/client-sdk/LibraryInstance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::takeLogTexts;

class EnvironmentTest : public ::testing::Test {
protected:
    EnvironmentTest() { m_instance.showPlainLines(); }

    static std::string notManaged(int value)
    {
        return "[CorServices - Error| Core]: Environment value '" + std::to_string(value) +
               "' is not managed. Using prod by default \n";
    }

    cstest::LibraryInstance m_instance;
};

TEST_F(EnvironmentTest, NamesAndPrefixes)
{
    const struct {
        int value;
        const char* name;
        const char* prefix;
    } cases[] = {
        {0, "automatic", ""},       {1, "automatic-cn", "cn-"}, {2, "dev", "dev-"},
        {3, "uat", "uat-"},         {4, "cert", "cert-"},       {5, "cert2", "cert2-"},
        {6, "prod", ""},            {7, "lt", "lt-"},           {8, "dev-cn", "dev-cn-"},
        {9, "uat-cn", "uat-cn-"},   {10, "cert-cn", "cert-cn-"}, {11, "cert2-cn", "cert2-cn-"},
        {12, "prod-cn", "cn-"},     {13, "lt-cn", "lt-cn-"},
    };
    for (const auto& c : cases) {
        const auto environment = static_cast<Environment::Enum>(c.value);
        EXPECT_STREQ(Environment::getString(environment).getUtf8(), c.name) << c.value;
        EXPECT_STREQ(Environment::getUrlPrefix(environment).getUtf8(), c.prefix) << c.value;
        EXPECT_STREQ(Environment::getUrlPrefix2(environment), c.prefix) << c.value;
    }
    EXPECT_TRUE(takeLogTexts().empty());
}

TEST_F(EnvironmentTest, PreflightHasAPrefixButNoName)
{
    EXPECT_STREQ(Environment::getUrlPrefix(Environment::Preflight).getUtf8(), "preflight-");
    EXPECT_TRUE(takeLogTexts().empty());
    EXPECT_STREQ(Environment::getString(Environment::Preflight).getUtf8(), "prod");
    EXPECT_EQ(takeLogTexts(), std::vector<std::string>{notManaged(14)});
}

TEST_F(EnvironmentTest, AValueBeyondTheTableIsLoggedAndTreatedAsProduction)
{
    for (const int value : {15, 255}) {
        const auto environment = static_cast<Environment::Enum>(value);
        EXPECT_STREQ(Environment::getUrlPrefix(environment).getUtf8(), "");
        EXPECT_STREQ(Environment::getString(environment).getUtf8(), "prod");
        EXPECT_EQ(takeLogTexts(), (std::vector<std::string>{notManaged(value), notManaged(value)}));
    }
}

// Plain HTTP may only be forced for a services host on this machine: the built-in host is not, so it keeps TLS.
TEST(ServicesBaseUrl, TheEnvironmentPrefixStartsTheHostNameAndForcingPlainHttpIsRefusedForItsHost)
{
    const std::string secure = servicesBaseUrl().getUtf8();
    EXPECT_EQ(secure.rfind("https://{env}", 0), 0u) << secure;
    EXPECT_EQ(secure.substr(secure.size() - 10), "/{version}") << secure;
    EXPECT_EQ(secure.find('/', 8), secure.size() - 10) << "the host name ends at the path: " << secure;

    Environment::s_forceNonSecure = true;
    const std::string forced = servicesBaseUrl().getUtf8();
    Environment::s_forceNonSecure = false;
    EXPECT_EQ(forced, secure);
}

}  // namespace
}  // namespace corservices
