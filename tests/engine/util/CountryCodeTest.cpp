// The country code taken from the system region.
#include "engine/util/CountryCode.h"

#include "tests/support/engine/HeadlessTest.h"

#include <gtest/gtest.h>

namespace {

using CountryCodeTest = testsupport::HeadlessTest;

TEST_F(CountryCodeTest, CountryOfTheRegionInLowerCase)
{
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
        m_system.Machine().SetSystemLocale({c.language, c.country});
        EXPECT_EQ(GetCountryCode(), c.want) << c.language << "_" << c.country;
    }
}

}  // namespace
