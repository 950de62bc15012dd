// Where a failed check goes once the library is configured: the host's assert slot first, and the library's own
// system check only when the host asks for it.
#include "corservices/core/errors/SdkAssert.h"

#include "corservices/core/errors/SystemChecker.h"

#include <corservices/core/errors/AssertionHelper.h>
#include <corservices/core/memory/AllocationKind.h>

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

namespace corservices {
namespace {

using cstest::TestHost;

TEST(AssertRouting, WhileConfiguredTheHostDecidesWhetherTheSystemCheckRuns)
{
    cstest::LibraryInstance instance;
    for (const bool goOn : {false, true}) {
        TestHost::instance().setAssertVerdict(goOn);
        const std::uint32_t line = __LINE__ + 1;
        CORSERVICES_CHECK(false, "the message", "the expression");

        const auto asserts = TestHost::instance().takeHostAsserts();
        ASSERT_EQ(asserts.size(), 1u);
        EXPECT_EQ(asserts[0].category, LibraryCategory);
        EXPECT_EQ(asserts[0].expression, "the expression");
        EXPECT_EQ(asserts[0].message, "the message");
        EXPECT_EQ(asserts[0].file, CORSERVICES_FILE);
        EXPECT_EQ(asserts[0].line, line);
        EXPECT_EQ(asserts[0].mode, 2u);
        EXPECT_EQ(asserts[0].reserved, 0u);

        const auto checks = TestHost::instance().takeSystemChecks();
        ASSERT_EQ(checks.size(), goOn ? 1u : 0u);
        if (goOn) {
            EXPECT_EQ(checks[0].expression, "the expression");
        }
    }
}

void otherRoutingCallback(const char*, const char*, unsigned int) {}

TEST(AssertionHelper, RegistersAndUnregistersTheSystemCheckCallback)
{
    const SystemCheckCallback recording = SystemChecker::getRegisteredSystemCheckCallBack();
    AssertionHelper::registerCallback(&otherRoutingCallback);
    EXPECT_EQ(SystemChecker::getRegisteredSystemCheckCallBack(), &otherRoutingCallback);
    AssertionHelper::unregisterCallback();
    EXPECT_EQ(SystemChecker::getRegisteredSystemCheckCallBack(), nullptr);
    AssertionHelper::registerCallback(recording);
}

}  // namespace
}  // namespace corservices
