// Faults in the older body form: what is read for each status, which member wins, and the code and reports of
// getErrorCode with and without a mapping.
#include "corservices/core/errors/ServerFault.h"
#include "corservices/core/json/JsonNodesPoolManager.h"
#include "corservices/core/log/EventLog.h"

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::takeLogTexts;
using cstest::TestHost;

constexpr Errors::ErrorCode kDefaultCode = 0x300;

// A service's fault: its request and its table of server numbers.
class ServiceFault : public ServerFault {
public:
    explicit ServiceFault(const Response& response) : ServerFault(kDefaultCode, response)
    {
        m_requestMethod = "POST";
        m_requestUrl = "https://h/v1/profiles?ticket=abc";
        m_errorCodes[7] = 0x301;
    }
};

ServerFault::Response failed(std::uint32_t status, const char* body)
{
    ServerFault::Response response;
    response.statusCode = status;
    response.body = body;
    return response;
}

class ServerFaultTest : public ::testing::Test {
protected:
    ServerFaultTest()
    {
        JsonNodesPoolManager::initialize();
        m_instance.showPlainLines();
        m_instance.eventLog().enableMultiLines(true);
    }
    ~ServerFaultTest() override { JsonNodesPoolManager::uninitialize(); }

    cstest::LibraryInstance m_instance;
};

TEST_F(ServerFaultTest, WhatIsReadForEachStatus)
{
    const struct {
        std::uint32_t status;
        const char* body;
        Errors::ErrorCode code;
        const char* message;
    } cases[] = {
        // Later members win.
        {401, R"({"ErrorNumber":5,"FaultNum":7,"Description":"d"})", 7, "d"},
        {400, R"({"FaultDesc":"x","description":"y","errornumber":9})", 9, "y"},
        // A member of the wrong type is passed over.
        {400, R"({"ErrorNumber":"5","FaultDesc":3})", kDefaultCode, ""},
        // A number with a fraction, or beyond the int, is no fault number.
        {400, R"({"ErrorNumber":9.5})", kDefaultCode, ""},
        {400, R"({"ErrorNumber":2147483648})", kDefaultCode, ""},
        {401, "not json", kDefaultCode, ""},
        {401, "", kDefaultCode, ""},
        // Other statuses are not read as fault bodies.
        {500, R"({"ErrorNumber":5,"Description":"d"})", kDefaultCode, ""},
        {404, "", kDefaultCode, ""},
    };
    for (const auto& c : cases) {
        const ServiceFault fault(failed(c.status, c.body));
        EXPECT_EQ(fault.getErrorDetails().m_code, c.code) << c.status << " " << c.body;
        EXPECT_STREQ(fault.getErrorDetails().m_message.getUtf8(), c.message) << c.status << " " << c.body;
    }
    EXPECT_TRUE(TestHost::instance().takeHostAsserts().empty());
}

TEST_F(ServerFaultTest, ACancelledCallKeepsItsErrorAndIsNotReported)
{
    ServerFault::Response response;
    response.canceled = true;
    response.error = ErrorDetails(Errors::CANCELED, "Canceled", nullptr, 0);
    const ServiceFault fault(response);
    EXPECT_EQ(fault.getErrorCode(), Errors::CANCELED);
    EXPECT_TRUE(takeLogTexts().empty());
}

TEST_F(ServerFaultTest, ASuccessStatusIsNoFault)
{
    const ServiceFault fault(failed(200, "{}"));
    const auto asserts = TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].message, "Must not be called when the status code is a success.");
}

TEST_F(ServerFaultTest, AMappedNumberGivesTheLibraryCodeWithAReport)
{
    m_instance.eventLog().setLogLevel(LogLevel::Debug);
    const ServiceFault fault(failed(401, R"({"FaultNum":7,"FaultDesc":"expired"})"));
    EXPECT_EQ(fault.getErrorCode(), 0x301u);
    EXPECT_EQ(takeLogTexts(),
              (std::vector<std::string>{
                  "[CorServices - Warning| Core]: Received the following error from the server: 'expired', error "
                  "code: 7\n",
                  "[CorServices - Debug| Core]: Received an error from the server.\n"
                  ">>>> Server error [BEGIN] <<<<\n"
                  "Request method: POST\n"
                  "Request URL: https://h/v1/profiles?ticket=***\n"
                  "Result code: 769\n"
                  "Description: expired\n\n"
                  ">>>> Server error [END] <<<<\n\n",
              }));
}

TEST_F(ServerFaultTest, AnUnmappedNumberGivesTheDefaultCodeAndReportsTheMaskedBody)
{
    m_instance.eventLog().setLogLevel(LogLevel::Debug);
    const ServiceFault withBody(failed(400, R"({"ErrorNumber":8,"Description":"bad","ticket":"t0k"})"));
    EXPECT_EQ(withBody.getErrorCode(), kDefaultCode);
    const auto texts = takeLogTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "[CorServices - Debug| Core]: Received an unexpected error from the server.\n"
                        ">>>> Unexpected error [BEGIN] <<<<\n"
                        "Error number: 8\n"
                        "Description: bad\n"
                        "\n---- JSON BODY [BEGIN] ----\n"
                        R"({"ErrorNumber":8,"Description":"bad","ticket":"***"})"
                        "\n\n---- JSON BODY [END] ----\n"
                        "\n>>>> Unexpected error [END] <<<<\n\n");

    const ServiceFault empty(failed(401, ""));
    EXPECT_EQ(empty.getErrorCode(), kDefaultCode);
    const auto emptyTexts = takeLogTexts();
    ASSERT_EQ(emptyTexts.size(), 2u);
    EXPECT_NE(emptyTexts[1].find("Description: \nJSON body: empty\n\n>>>> Unexpected error [END] <<<<\n"),
              std::string::npos)
        << emptyTexts[1];
}

}  // namespace
}  // namespace corservices
