// The locale code front: it reaches the library's instance, and refuses quietly (after a failed check) without one.
#include "corservices/core/localization/LocalizationHelper.h"
#include "corservices/core/localization/SystemLanguageCode.h"

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace corservices {
namespace {

using cstest::TestHost;
using cstest::text;

// Reads and writes the locale code through static functions that work on the current library
// instance. Without an instance, a read gives an empty string, a write does nothing, and each
// reports a failed check. With one, the code starts from the system default and may be replaced
// while other threads read it.
TEST(LocalizationHelper, WithoutTheLibraryItReportsAndReturnsNothing)
{
    EXPECT_EQ(text(LocalizationHelper::getLocaleCode()), "");
    LocalizationHelper::setLocaleCode(String("fr-FR"));

    const auto checks = TestHost::instance().takeSystemChecks();
    // One failed check from the read and one from the write; neither stops the process.
    ASSERT_EQ(checks.size(), 2u);
    for (const auto& check : checks)
        EXPECT_EQ(check.expression, "s_instance != 0");
}

TEST(LocalizationHelper, KeepsTheCodeOnTheInstance)
{
    cstest::LibraryInstance instance;
    // The instance starts with the system's code.
    EXPECT_EQ(text(LocalizationHelper::getLocaleCode()), text(getDefaultLocaleCode()));

    LocalizationHelper::setLocaleCode(String("fr-FR"));
    const String before = LocalizationHelper::getLocaleCode();
    LocalizationHelper::setLocaleCode(String("de-DE"));

    // The string obtained earlier keeps its text after the code is replaced.
    EXPECT_EQ(text(before), "fr-FR");
    EXPECT_EQ(text(LocalizationHelper::getLocaleCode()), "de-DE");
}

TEST(LocalizationHelper, ReadersOnOtherThreadsSeeOneWholeCode)
{
    cstest::LibraryInstance instance;
    // Set before the writer starts, so even the first read finds one of the two expected codes.
    LocalizationHelper::setLocaleCode(String("en-US"));

    std::thread writer([] {
        for (int i = 0; i < 2000; ++i)
            LocalizationHelper::setLocaleCode(String(i % 2 ? "en-US" : "pt-BR"));
    });
    for (int i = 0; i < 2000; ++i) {
        const std::string seen = text(LocalizationHelper::getLocaleCode());
        // A mix such as "en-BR" would mean that a read overlapped a write.
        ASSERT_TRUE(seen == "en-US" || seen == "pt-BR") << seen;
    }
    writer.join();
}

}  // namespace
}  // namespace corservices
