// Country codes both ways (with the logged refusals), and the user's language from the locale variables.
#include "corservices/core/localization/CountryCodeHelper.h"
#include "corservices/core/localization/SystemLanguageCode.h"

#include "tests/support/client-sdk/LibraryInstance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace corservices;
using ::testing::HasSubstr;
using cstest::takeLogTexts;

// Converts country codes to enum values and back, and derives the user's language from the
// environment. A code that is refused gives NotSpecified and one log line, which takes a live
// library instance to observe. The language tests change process-wide variables, so a guard object
// saves them first and restores them on leaving the test.
TEST(CountryCode, FromCodeWithoutRegardToCase)
{
    struct Case {
        const char* code;
        unsigned value;
    };
    const Case cases[] = {
        {"fr", 76}, {"Fr", 76}, {"FR", 76}, {"AF", 1}, {"ax", 2}, {"ZW", 249}, {"GT", 91}, {"US", 236}, {"UM", 237},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unsigned(CountryCodeHelper::getCountryNameFromISO31661Alpha2(c.code)), c.value) << c.code;
    }
    EXPECT_EQ(CountryName::FR, 76);
}

TEST(CountryCode, EveryValueComesBackFromItsCode)
{
    std::set<std::string> codes;
    for (unsigned value = 1; value <= CountryName::CountryCount; ++value) {
        // Walking the numbers rather than the names covers each value from 1 to CountryCount
        // without listing them.
        const auto country = static_cast<CountryName::Enum>(value);
        const String code = CountryCodeHelper::getISO31661Alpha2FromCountryName(country);
        ASSERT_EQ(code.getLength(), 2u) << value;
        codes.insert(code.getUtf8());
        // The round trip catches two entries swapped in one direction only.
        EXPECT_EQ(CountryCodeHelper::getCountryNameFromISO31661Alpha2(code.getUtf8()), country) << code.getUtf8();
    }
    // The set drops duplicates, so 249 entries mean that each value has a code of its own.
    EXPECT_EQ(codes.size(), 249u) << "no code twice";
    EXPECT_STREQ(CountryCodeHelper::getISO31661Alpha2FromCountryName(CountryName::NotSpecified).getUtf8(), "");
    // One past the last country: the lookup must give an empty string instead of reading beyond
    // its table.
    EXPECT_STREQ(CountryCodeHelper::getISO31661Alpha2FromCountryName(static_cast<CountryName::Enum>(250)).getUtf8(),
                 "");
}

TEST(CountryCode, RefusalsAreLogged)
{
    cstest::LibraryInstance library;
    // Discards what the library logged while starting, so the first refusal is counted alone.
    takeLogTexts();
    // Wrong lengths, empty and null share one message. The cast gives null the same type as the
    // other elements, which the braced list needs.
    for (const char* code : {"FRA", "", "F", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(CountryCodeHelper::getCountryNameFromISO31661Alpha2(code), CountryName::NotSpecified);
        const std::vector<std::string> lines = takeLogTexts();
        ASSERT_EQ(lines.size(), 1u) << (code ? code : "null");
        EXPECT_THAT(lines[0], HasSubstr("[CorServices - Error| Localization]: "
                                        "corservices::CountryCodeHelper::getCountryNameFromISO31661Alpha2 "
                                        "countryCode not valid. Returning NotSpecified"));
    }
    // Two letters pass the length check but match no country, so a different message quotes the
    // code.
    EXPECT_EQ(CountryCodeHelper::getCountryNameFromISO31661Alpha2("XX"), CountryName::NotSpecified);
    const std::vector<std::string> lines = takeLogTexts();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("countryCode unknown : \"XX\". Returning NotSpecified"));
}

// Sets the locale variables for one test and puts the old values back.
class LocaleVariables {
public:
    LocaleVariables()
    {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // Copied into a string because later changes to the environment may invalidate the
            // pointer from getenv. An unset variable is kept apart from an empty one.
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~LocaleVariables()
    {
        // Saved values are matched to names by index, so kNames must keep the order used by the
        // constructor.
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            set(kNames[i], m_saved[i] ? m_saved[i]->c_str() : nullptr);
        }
    }
    static void set(const char* name, const char* value)
    {
        // Null stands for unset, while an empty string sets the variable to empty; the language
        // cases use both.
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::vector<std::optional<std::string>> m_saved;
};

TEST(SystemLanguage, FromTheFirstLocaleVariableSet)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
    };
    // Columns run from highest to lowest precedence. An empty LC_ALL counts as not set, so the
    // third row goes on to "it_IT@euro" and stops at the underscore, giving "it". Three-letter
    // languages pass, but upper-case ones, "C" and "POSIX" give "None".
    const Case cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", "fr"},
        {"de_DE", nullptr, "fr_FR", "de"},
        {"", "it_IT@euro", "fr_FR", "it"},
        {nullptr, nullptr, "pt-BR", "pt"},
        {nullptr, nullptr, "ast_ES", "ast"},
        {nullptr, nullptr, "en", "en"},
        {nullptr, nullptr, "C", "None"},
        {nullptr, nullptr, "C.UTF-8", "None"},
        {nullptr, nullptr, "POSIX", "None"},
        {nullptr, nullptr, "EN_us", "None"},
        {nullptr, nullptr, nullptr, "None"},
    };
    // Declared before the loop so that its destructor restores the variables after the last case.
    LocaleVariables restore;
    for (const Case& c : cases) {
        // All three are written for each row, so no value from the previous row remains.
        LocaleVariables::set("LC_ALL", c.all);
        LocaleVariables::set("LC_MESSAGES", c.messages);
        LocaleVariables::set("LANG", c.lang);
        EXPECT_STREQ(getSystemLanguageCode().getUtf8(), c.language) << (c.lang ? c.lang : "unset");
    }
}

}  // namespace
