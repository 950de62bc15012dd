// Level and category names: the tables, the text for values outside them, and the way back from a name.
#include <corservices/core/log/LogCategory.h>
#include <corservices/core/log/LogLevel.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using corservices::LogCategory;
using corservices::LogLevel;

TEST(LogNames, LevelsAndTheirNames)
{
    const struct {
        int value;
        const char* name;
    } cases[] = {
        {0, "Debug"}, {1, "Info"}, {2, "Warning"}, {3, "Error"}, {4, "Always"},
        {5, "INVALID_ENUM_VALUE"}, {7, "INVALID_ENUM_VALUE"}, {-1, "INVALID_ENUM_VALUE"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(LogLevel::getString(static_cast<LogLevel::Enum>(c.value)), c.name) << c.value;
}

TEST(LogNames, CategoriesAndTheirNames)
{
    const struct {
        int value;
        const char* name;
    } cases[] = {
        {0, "ApplicationUsed"}, {1, "ApplicationInformation"}, {7, "Core"}, {12, "Http"}, {13, "HttpEngine"},
        {17, "MobileExtension"}, {23, "RemoteLog"}, {25, "SecondaryStore"}, {31, "UserContent"}, {32, "Websocket"},
        {33, "INVALID_ENUM_VALUE"}, {-1, "INVALID_ENUM_VALUE"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(LogCategory::getString(static_cast<LogCategory::Enum>(c.value)), c.name) << c.value;
}

TEST(LogNames, EveryNameLeadsBackToItsValue)
{
    for (int value = 0; value <= LogLevel::Always; ++value) {
        const auto level = static_cast<LogLevel::Enum>(value);
        EXPECT_EQ(LogLevel::getEnumValue(LogLevel::getString(level)), level);
    }
    for (int value = 0; value <= LogCategory::Websocket; ++value) {
        const auto category = static_cast<LogCategory::Enum>(value);
        EXPECT_EQ(LogCategory::getEnumValue(LogCategory::getString(category)), category);
    }
}

TEST(LogNames, AnUnknownNameGivesOnePastTheLastValue)
{
    const char* const unknownLevels[] = {"warning", "WARNING", "Warning ", "", "INVALID_ENUM_VALUE", nullptr};
    for (const char* name : unknownLevels)
        EXPECT_EQ(LogLevel::getEnumValue(name), 5) << (name ? name : "(null)");
    const char* const unknownCategories[] = {"websocket", "Core\n", "", nullptr};
    for (const char* name : unknownCategories)
        EXPECT_EQ(LogCategory::getEnumValue(name), 33) << (name ? name : "(null)");
}

}  // namespace
