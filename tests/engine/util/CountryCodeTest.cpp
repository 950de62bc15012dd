// The country code taken from the system region.
#include "engine/util/CountryCode.h"

#include "platform/system/HeadlessSystem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(GetCountryCode, CountryOfTheRegionInLowerCase)
{
    testsupport::TempDir save;
    platform::HeadlessSystem system(save.Path().string());
    struct Case {
        const char* language;
        const char* country;
        const char* want;
    };
    const Case cases[] = {
        {"fr", "FR", "fr"},
        {"en", "GB", "gb"},
        {"", "", "us"},  // a region that is not five characters long falls back to en_us
    };
    for (const Case& c : cases) {
        system.Machine().SetSystemLocale({c.language, c.country});
        EXPECT_EQ(GetCountryCode(), c.want) << c.language << "_" << c.country;
    }
}

}  // namespace
