// OpenSSL's lock table: each entry excludes other threads until released, entries are independent, and a set-up
// after a clean-up gives a working table again while TLS stays usable.
#include "corservices/core/helpers/OpenSSLHelper.h"
#include "corservices/core/locks/CurrentThreadId.h"

#include "tests/support/client-sdk/ResultWaits.h"

#include <gtest/gtest.h>

#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using corservices::OpenSSLHelper;

// These tests drive the lock table through the same two callbacks that OpenSSL would call, with no
// TLS traffic. The fixture sets the library up before each test and cleans it up after, so every
// body starts with a working table. A lock is taken and released by number through one function,
// and its first argument picks which: 1 takes, 0 releases.
constexpr int kTake = 1;
constexpr int kRelease = 0;

class OpenSSLHelperTest : public ::testing::Test {
protected:
    void SetUp() override { OpenSSLHelper::initializeTlsLibrary(); }
    void TearDown() override { OpenSSLHelper::uninitializeTlsLibrary(); }
};

TEST_F(OpenSSLHelperTest, ATakenLockHoldsOffOtherThreadsUntilReleased)
{
    OpenSSLHelper::lockingCallback(kTake, 7, __FILE__, __LINE__);
    std::atomic<bool> tookSame{false};
    std::atomic<bool> tookOther{false};
    std::thread other([&] {
        OpenSSLHelper::lockingCallback(kTake, 8, __FILE__, __LINE__);
        tookOther = true;
        OpenSSLHelper::lockingCallback(kRelease, 8, __FILE__, __LINE__);
        OpenSSLHelper::lockingCallback(kTake, 7, __FILE__, __LINE__);
        tookSame = true;
        OpenSSLHelper::lockingCallback(kRelease, 7, __FILE__, __LINE__);
    });
    EXPECT_TRUE(cstest::eventually([&] { return tookOther.load(); }));
    // This waits out the full 50 ms, since success here means that nothing happened. The checks
    // around it are EXPECT, not ASSERT: a return from the body before the join would destroy a
    // running std::thread and end the process.
    EXPECT_FALSE(cstest::eventually([&] { return tookSame.load(); }, std::chrono::milliseconds(50)));
    OpenSSLHelper::lockingCallback(kRelease, 7, __FILE__, __LINE__);
    EXPECT_TRUE(cstest::eventually([&] { return tookSame.load(); }));
    other.join();
}

TEST_F(OpenSSLHelperTest, NumbersOutsideTheTableAreIgnoredAndThreadsHaveTheirOwnIds)
{
    // Just below the table, the first number past its end, and far beyond it. There is no result
    // to check: passing means that both calls came back.
    for (const int type : {-1, OpenSSLHelper::kLockCount, 1000}) {
        OpenSSLHelper::lockingCallback(kTake, type, __FILE__, __LINE__);
        OpenSSLHelper::lockingCallback(kRelease, type, __FILE__, __LINE__);
    }
    EXPECT_EQ(OpenSSLHelper::threadIdCallback(), corservices::getCurrentThreadId());
    unsigned long otherId = 0;
    std::thread([&] { otherId = OpenSSLHelper::threadIdCallback(); }).join();
    EXPECT_NE(otherId, OpenSSLHelper::threadIdCallback());
}

TEST_F(OpenSSLHelperTest, SetUpAgainAfterCleanUpLeavesTlsUsable)
{
    EXPECT_TRUE(OpenSSLHelper::isInitialized());
    OpenSSLHelper::initializeTlsLibrary();
    // One clean-up undoes two set-ups, the fixture's and the one above, so set-ups are not
    // counted.
    OpenSSLHelper::uninitializeTlsLibrary();
    EXPECT_FALSE(OpenSSLHelper::isInitialized());
    // Neither a clean-up without set-up nor the callbacks without a table do anything.
    OpenSSLHelper::uninitializeTlsLibrary();
    OpenSSLHelper::lockingCallback(kTake, 3, __FILE__, __LINE__);
    OpenSSLHelper::initializeTlsLibrary();
    ASSERT_TRUE(OpenSSLHelper::isInitialized());
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    EXPECT_NE(context, nullptr);
    SSL_CTX_free(context);
}

}  // namespace
