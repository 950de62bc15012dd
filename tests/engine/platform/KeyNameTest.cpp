// Key names for the hotkey menus.
#include "engine/platform/KeyName.h"

#include <gtest/gtest.h>

namespace {

// Looks up names by key code, where a code without a name, even the engine's 500000 for Escape,
// gives "[Error]".
TEST(KeyNameTest, NamedKeysKeepTheirNamesAndOthersGiveError)
{
    EXPECT_EQ(GetKeyName(46), "Delete");
    EXPECT_EQ(GetKeyName(110), "Num Del");
    EXPECT_EQ(GetKeyName(87), "W");
    EXPECT_EQ(GetKeyName(0), "[Error]");
    EXPECT_EQ(GetKeyName(500000), "[Error]");
}

}  // namespace
