// The stat card enumerations read from the stats service's texts: every value from its text in any letter case,
// and a text that names no value refused with a log line and the value left as it was.
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include "corservices/services/stats/StatTypesText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using corservices::StatFormatType;
using corservices::StatSemanticType;
using corservices::StatSortType;
using corservices::String;
namespace statTexts = corservices::TypesPrivate_BF;

TEST(StatTypesTest, EveryValueIsReadFromItsTextInAnyCase)
{
    const struct {
        const char* text;
        StatFormatType::Enum value;
    } formats[] = {{"String", StatFormatType::String},         {"Integer", StatFormatType::Integer},
                   {"Decimal", StatFormatType::Decimal},       {"Currency", StatFormatType::Currency},
                   {"Percentage", StatFormatType::Percentage}, {"ShortTimespan", StatFormatType::ShortTimespan},
                   {"LongTimespan", StatFormatType::LongTimespan}};
    for (const auto& row : formats) {
        StatFormatType::Enum read = StatFormatType::String;
        EXPECT_TRUE(statTexts::getFormatTypeFromString(String(row.text).convertToUpperCase(), read)) << row.text;
        EXPECT_EQ(read, row.value);
    }
    const struct {
        const char* text;
        StatSemanticType::Enum value;
    } semantics[] = {{"Cumulative", StatSemanticType::Cumulative},
                     {"Tier", StatSemanticType::Tier},
                     {"Best", StatSemanticType::Best}};
    for (const auto& row : semantics) {
        StatSemanticType::Enum read = StatSemanticType::Cumulative;
        EXPECT_TRUE(statTexts::getSemanticFromString(String(row.text).convertToLowerCase(), read)) << row.text;
        EXPECT_EQ(read, row.value);
    }
    StatSortType::Enum sort = StatSortType::Ascending;
    EXPECT_TRUE(statTexts::getSortFromString(String("descending"), sort));
    EXPECT_EQ(sort, StatSortType::Descending);
}

TEST(StatTypesTest, UnknownTextsAreRefused)
{
    const cstest::LibraryInstance library;
    StatFormatType::Enum format = StatFormatType::Decimal;
    EXPECT_FALSE(statTexts::getFormatTypeFromString(String("Money"), format));
    EXPECT_EQ(format, StatFormatType::Decimal) << "left as it was";
    StatSortType::Enum sort = StatSortType::Descending;
    EXPECT_FALSE(statTexts::getSortFromString(String(""), sort));
    EXPECT_EQ(sort, StatSortType::Descending);
    bool logged = false;
    for (const cstest::HostLogLine& line : cstest::TestHost::instance().takeLogLines())
        logged = logged || line.text.find("Couldn't figure out StatCards Format type from: Money") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
