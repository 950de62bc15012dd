// The stand-in key names: navigation keys keep their own names apart from the keypad's.
#include "platform/system/KeyNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(KeyNamesTest, NamesKeysByVirtualKeyCode)
{
    struct Case {
        uint32_t code;
        const char* name;
    };
    const Case cases[] = {
        {46, "Delete"}, {110, "Num Del"}, {36, "Home"},   {103, "Num 7"}, {38, "Up"},     {104, "Num 8"},
        {65, "A"},      {90, "Z"},        {48, "0"},      {112, "F1"},    {123, "F12"},   {135, "F24"},
        {32, "Space"},  {27, "Esc"},      {13, "Enter"},  {111, "Num /"}, {144, "Num Lock"}, {222, "'"},
        {0, ""},        {7, ""},          {150, ""},      {255, ""},      {500000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(platform::KeyNameOfVirtualKey(c.code), c.name);
    }
}

TEST(KeyNamesTest, TheExtendedNavigationKeysAndTheKeypadHaveDistinctNames)
{
    // The keys whose names would otherwise be those of the keypad keys on the same scan codes.
    const uint32_t extended[] = {33, 34, 35, 36, 37, 38, 39, 40, 45, 46, 111, 144};
    std::set<std::string> names;
    for (uint32_t code = 96; code <= 111; ++code)
        names.insert(platform::KeyNameOfVirtualKey(code));
    for (const uint32_t code : extended) {
        const std::string name = platform::KeyNameOfVirtualKey(code);
        EXPECT_FALSE(name.empty()) << code;
        if (code != 111) {
            EXPECT_EQ(names.count(name), 0u) << code << " " << name;
        }
    }
}

}  // namespace
