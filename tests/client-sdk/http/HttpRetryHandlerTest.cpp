// The retry rules: the time-out of each try, the delay before each retry, and which replies are retried.
#include "corservices/core/http/HttpRetryHandler.h"
#include "tests/client-sdk/http/HttpTestSupport.h"
#include "tests/support/client-sdk/HttpResponses.h"

#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/memory/Allocation.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace corservices {
namespace {

HttpRetryConfig config(std::uint64_t retryInitial, std::uint64_t retryIncrement, std::uint64_t retryRandom,
                       std::uint64_t timeoutInitial, std::uint64_t timeoutIncrement)
{
    return HttpRetryConfig(2, HttpRetryConfig::RetryParam(retryInitial, retryIncrement, retryRandom),
                           HttpRetryConfig::TimeoutParam(timeoutInitial, timeoutIncrement));
}

TEST(HttpRetryHandlerTest, TheTimeoutGrowsWithTheRetriesMadeAndStopsAtOneHour)
{
    const HttpRetryHandler remoteLog(config(5000, 5000, 5000, 10000, 5000), false);
    const std::uint64_t expected[] = {10000, 20000, 40000, 70000};
    for (std::uint32_t retries = 0; retries < 4; ++retries)
        EXPECT_EQ(remoteLog.getTimeout(retries), expected[retries]) << retries;
    EXPECT_EQ(remoteLog.getTimeout(1000), HttpRetryHandler::kLongestDurationMilliseconds);
    EXPECT_EQ(remoteLog.getTimeout(std::numeric_limits<std::uint32_t>::max()), HttpRetryHandler::kLongestDurationMilliseconds);
    const HttpRetryHandler huge(config(0, 0, 0, std::numeric_limits<std::uint64_t>::max(), 1), false);
    EXPECT_EQ(huge.getTimeout(0), HttpRetryHandler::kLongestDurationMilliseconds);
}

TEST(HttpRetryHandlerTest, TheRetryDelayIsInitialPlusOneIncrementPerRetryPlusABoundedRandomPart)
{
    const HttpRetryHandler handler(config(5000, 5000, 5000, 10000, 5000), false);
    struct Case {
        std::uint32_t retries;
        std::uint64_t random;
        std::uint64_t delay;
    };
    const Case cases[] = {{0, 0, 5000}, {0, 5000, 10000}, {0, 5001, 5000}, {1, 2500, 12500}, {2, 10002, 15000}};
    for (const Case& c : cases)
        EXPECT_EQ(handler.getRetryDelay(c.retries, c.random), c.delay) << c.retries << " " << c.random;
    const HttpRetryHandler noRandom(config(50, 50, 0, 10000, 5000), false);
    EXPECT_EQ(noRandom.getRetryDelay(1, 12345), 100u);
    EXPECT_EQ(noRandom.getRetryDelay(100000, 0), HttpRetryHandler::kLongestDurationMilliseconds);
}

TEST(HttpRetryHandlerTest, RepliesAreRetriedByStatusAndByTheServiceErrorCodeOfA503)
{
    struct Case {
        std::uint32_t status;
        const char* body;
        bool checkServiceErrorCode;
        bool retryable;
    };
    const Case cases[] = {
        {500, "", true, true},
        {502, "{\"errorCode\":5003}", true, true},
        {504, "", true, true},
        {501, "", true, false},
        {404, "", true, false},
        {429, "", false, false},
        {200, "", false, false},
        {503, "{\"errorCode\":5003}", true, false},
        {503, "{\"errorCode\":5002}", true, true},
        // A code with a fraction, or beyond the int, is no code at all.
        {503, "{\"errorCode\":5003.5}", true, true},
        {503, "{\"errorCode\":4294972299}", true, true},
        {503, "not json", true, true},
        {503, "", true, true},
        {503, "[5003]", true, true},
        {503, "{\"errorCode\":\"5003\"}", true, true},
        {503, "{\"errorCode\":5003}", false, true},
    };
    const cstest::JsonPools jsonPools;
    for (const Case& c : cases) {
        const HttpRetryHandler handler(config(0, 0, 0, 1000, 0), c.checkServiceErrorCode);
        EXPECT_EQ(handler.isRetryableResponse(cstest::responseWithBody(c.status, c.body)), c.retryable)
            << c.status << " " << c.body << " " << c.checkServiceErrorCode;
    }
    EXPECT_FALSE(HttpRetryHandler::isRetryableError(503, 5003));
    EXPECT_TRUE(HttpRetryHandler::isRetryableError(500, 5003));
    EXPECT_FALSE(HttpRetryHandler::isRetryableError(501, -1));
}

}  // namespace
}  // namespace corservices
