// The mapping of a service's error reply to the library's error code and message: the reading of the seven-key
// reply, the order service mapping - common HTTP statuses - default code, the replies that are not in the format,
// and the sessions service's tables.
#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/errors/RestServerFault.h"
#include "corservices/services/authentication/SessionErrorHandler.h"

#include "tests/support/client-sdk/HttpResponses.h"
#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/ServicesTestServer.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/memory/Allocation.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace corservices {
namespace {

constexpr Errors::ErrorCode kDefaultCode = 4242;
// The one service code the probe's own mapping knows.
constexpr std::uint32_t kKnownServiceCode = 77;

// A service handler that records what its mapping saw and how often each hook ran.
class ProbeErrorHandler : public DefaultCSErrorHandler {
public:
    ProbeErrorHandler() : DefaultCSErrorHandler(kDefaultCode, LogCategory::Test) {}

    void handleServerError(RestServerFault& fault) override
    {
        ++m_serverErrorCalls;
        m_seenHttpCode = fault.m_httpCode;
        if (fault.m_errorCode != kKnownServiceCode)
            return;
        fault.m_sdkErrorCode = 5555;
        fault.m_sdkErrorMessage = "the service's own";
    }
    void adjustError(RestServerFault&) override { ++m_adjustCalls; }

    int m_serverErrorCalls = 0;
    int m_adjustCalls = 0;
    std::uint32_t m_seenHttpCode = 0;
};

// The seven-key reply of `httpCode`, service code 1 and message "msg", with the members of `changes` replaced.
std::string replyWith(int httpCode, const nlohmann::json& changes)
{
    nlohmann::json reply = nlohmann::json::parse(cstest::serviceErrorJson(httpCode, 1, "msg"));
    for (const auto& [key, value] : changes.items())
        reply[key] = value;
    return reply.dump();
}

RestServerFault handled(RestErrorHandler& handler, std::uint32_t status, const std::string& body)
{
    const HttpGet request("https://localhost/v1/probe", HttpHeader());
    return handler.handleErrorResponse(request, cstest::responseWithBody(status, body));
}

TEST(ServiceErrorMappingTest, ARepliesCodeComesFromTheServiceThenTheCommonStatusesThenTheDefault)
{
    const cstest::JsonPools pools;
    const std::string unexpected = "Received an error response from the server with an unexpected format, body : '";
    const std::string missing = "Received an error response from the server with incorrect format: Missing JSON fields? '";
    struct Case {
        const char* name;
        std::uint32_t status;
        std::string body;
        Errors::ErrorCode code;
        std::string message;
        bool malformed;
        int serverErrorCalls;
    };
    const Case cases[] = {
        {"404 without JSON", 404, "", 96, "The request did not hit the service. Endpoint not found", false, 0},
        {"500 without a body", 500, "", kDefaultCode, unexpected + "'", true, 0},
        {"401 of a code the service does not know", 401, cstest::serviceErrorJson(401, 1, "msg"), 93,
         "Common Error Handler: Failed reason: Unauthorized - msg", false, 1},
        {"401 of the service's own code", 401, cstest::serviceErrorJson(401, 77, "msg"), 5555, "the service's own",
         false, 1},
        {"504 quotes the service's message twice", 504, cstest::serviceErrorJson(504, 1, "msg"), 106,
         "Common Error Handler: Failed reason: Gateway Timeout - 'msg' - msg", false, 1},
        {"400 is no common status", 400, cstest::serviceErrorJson(400, 1, "msg"), kDefaultCode,
         "Default Error Handler: Failed reason: msg", false, 1},
        {"a JSON array", 400, "[1]", kDefaultCode, missing + "[1]'", true, 0},
        {"an errorCode that is a text is missing", 401, replyWith(401, {{"errorCode", "1"}}), kDefaultCode,
         missing + replyWith(401, {{"errorCode", "1"}}) + "'", true, 0},
        {"a null moreInfo and a numeric transactionId are present", 401,
         replyWith(401, {{"moreInfo", nullptr}, {"transactionId", 12}}), 93,
         "Common Error Handler: Failed reason: Unauthorized - msg", false, 1},
        {"the reply's httpCode is the service's, the status the common table's", 401,
         cstest::serviceErrorJson(418, 1, "msg"), 93, "Common Error Handler: Failed reason: Unauthorized - msg", false,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeErrorHandler handler;
        const RestServerFault fault = handled(handler, c.status, c.body);
        EXPECT_EQ(fault.m_sdkErrorCode, c.code);
        EXPECT_EQ(std::string(fault.m_sdkErrorMessage.getUtf8()), c.message);
        EXPECT_EQ(fault.m_unexpectedFormat, c.malformed);
        EXPECT_EQ(handler.m_serverErrorCalls, c.serverErrorCalls);
        EXPECT_EQ(handler.m_adjustCalls, 1) << "the last change runs on every fault";
        EXPECT_TRUE(fault.m_completeWithError);
        EXPECT_EQ(std::string(fault.m_requestMethod.getUtf8()), "GET");
        EXPECT_EQ(std::string(fault.m_requestUrl.getUtf8()), "https://localhost/v1/probe");
    }

    ProbeErrorHandler handler;
    const RestServerFault odd = handled(handler, 401, replyWith(401, {{"moreInfo", nullptr}, {"transactionId", 12}}));
    EXPECT_TRUE(odd.m_transactionId.isEmpty());
    EXPECT_TRUE(odd.m_link.isEmpty());

    ProbeErrorHandler seen;
    handled(seen, 401, cstest::serviceErrorJson(418, 1, "msg"));
    EXPECT_EQ(seen.m_seenHttpCode, 418u) << "the service's mapping sees the reply's httpCode";
}

TEST(ServiceErrorMappingTest, TheSessionsServiceMapsItsOwnCodesThenTheIdentityTable)
{
    const cstest::JsonPools pools;
    const std::string own = "corservices::SessionErrorHandler::handleErrorImpl Failed (";
    struct Case {
        std::uint32_t status;
        int errorCode;
        Errors::ErrorCode code;
        std::string message;
    };
    const Case cases[] = {
        {401, 5, 265, "IdentityErrorHandler received server error: API deprecated"},
        {403, 1203, 271, "IdentityErrorHandler received server error: User is banned"},
        {403, 1204, 272, "IdentityErrorHandler received server error: User needs to accept latest legal opt-ins"},
        {400, 1004, 274, own + "Password required) : msg"},
        {401, 1208, 259, own + "Player requested a Vantapass session with a XBL/PSN token but is not linked) : msg"},
        {400, 42, 256, "Default Error Handler: Failed reason: msg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errorCode);
        SessionErrorHandler handler;
        EXPECT_FALSE(handler.areErrorCodesInitialized());
        const RestServerFault fault = handled(handler, c.status, cstest::serviceErrorJson(c.status, c.errorCode, "msg"));
        EXPECT_TRUE(handler.areErrorCodesInitialized()) << "the table is filled on the first failed reply";
        EXPECT_EQ(fault.m_sdkErrorCode, c.code);
        EXPECT_EQ(std::string(fault.m_sdkErrorMessage.getUtf8()), c.message);
    }
    SessionErrorHandler user(LogCategory::User);
    EXPECT_EQ(user.getDefaultErrorCode(), 2560u);
    EXPECT_EQ(handled(user, 403, cstest::serviceErrorJson(403, 1203, "msg")).m_sdkErrorCode, 271u);
    EXPECT_EQ(handled(user, 400, cstest::serviceErrorJson(400, 42, "msg")).m_sdkErrorCode, 2560u);
}

}  // namespace
}  // namespace corservices
