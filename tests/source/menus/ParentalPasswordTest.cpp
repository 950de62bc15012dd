// The personal settings password as stored: salted (two hashes of one password differ), never the
// password itself, verified only by the right password, and a damaged stored value never verifies.
#include "source/menus/ParentalPassword.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(ParentalPasswordTest, SaltedDigestVerifiesOnlyTheRightPassword)
{
    const std::string stored = HashParentalPassword("lock|me 1");
    EXPECT_TRUE(std::regex_match(stored, std::regex("sha256\\$[0-9A-F]{32}\\$[0-9A-F]{64}")));
    EXPECT_EQ(stored.find("lock|me 1"), std::string::npos);
    EXPECT_NE(HashParentalPassword("lock|me 1"), stored);
    EXPECT_TRUE(VerifyParentalPassword(stored, "lock|me 1"));
    for (const char* wrong : {"", "lock|me", "lock|me 12", "LOCK|ME 1"})
        EXPECT_FALSE(VerifyParentalPassword(stored, wrong)) << wrong;
    EXPECT_EQ(HashParentalPassword(""), "");
}

TEST(ParentalPasswordTest, DamagedStoredValuesNeverVerify)
{
    const std::string stored = HashParentalPassword("pw");
    const std::string damaged[] = {
        "",
        "pw",
        "sha256$",
        "sha256$zz$" + stored.substr(stored.rfind('$') + 1),
        "sha256$ABC$" + stored.substr(stored.rfind('$') + 1),
        stored.substr(0, stored.size() - 1),
        stored + "0",
        "md5" + stored.substr(6),
    };
    for (const std::string& value : damaged)
        EXPECT_FALSE(VerifyParentalPassword(value, "pw")) << value;
}

}  // namespace
