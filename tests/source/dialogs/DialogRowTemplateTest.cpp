// The server's row templates are filled by our own code: only "%s" takes a value and "%%" gives
// "%"; every other conversion, and a "%s" past the values, reads nothing; the text stays bounded.
#include "source/dialogs/DialogIconButtonLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DialogRowTemplateTest, OnlyStringConversionsTakeValues)
{
    const std::vector<std::string> values = {"Dirt", "12"};
    const std::pair<const char*, const char*> cases[] = {
        {"%s x %s", "Dirt x 12"},
        {"%s", "Dirt"},
        {"%s %s %s %s", "Dirt 12  "},
        {"100%% %s", "100% Dirt"},
        {"%n%x%s%s%s%s", "%n%xDirt12"},
        {"%d and %5s %s", "%d and %5s Dirt"},
        {"ends with %", "ends with %"},
        {"", ""},
        {"no conversions", "no conversions"},
    };
    for (const auto& [format, text] : cases)
        EXPECT_EQ(ExpandDialogRowTemplate(format, values), text) << format;
}

TEST(DialogRowTemplateTest, LongTemplatesAndValuesAreBounded)
{
    EXPECT_EQ(ExpandDialogRowTemplate(std::string(5000, 'a'), {}).size(), 1023u);
    EXPECT_EQ(ExpandDialogRowTemplate("%s%s", {std::string(2000, 'b'), "c"}).size(), 1023u);
    EXPECT_EQ(ExpandDialogRowTemplate(std::string(3000, '%'), {}), std::string(1023, '%'));
}

}  // namespace
