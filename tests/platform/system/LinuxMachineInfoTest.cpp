// The real machine facts: locale names from the environment's locale text, the serial folded from a
// machine id file.
#include "platform/system/LinuxMachineInfo.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/system/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

// Checks how a locale name is split into language and country, and how a machine id of 32 hex
// digits is folded into a 32-bit serial. The static functions are tested on literal text first;
// the later tests then go through real files and environment variables to see which source wins.
// In both, sources are tried in order and unusable ones are passed over. A machine without a valid
// id gives no serial, which is different from serial 0.
TEST(LinuxMachineInfoTest, ParsesLanguageAndCountryOutOfALocaleName)
{
    struct Case {
        const char* name;
        const char* language;
        const char* country;
    };
    // The language ends at the underscore, and the country at the first dot or at sign. Without an
    // underscore the country stays empty.
    const Case cases[] = {
        {"fr_FR.UTF-8", "fr", "FR"},       {"en_GB", "en", "GB"},     {"de_DE@euro", "de", "DE"},
        {"sr_RS.UTF-8@latin", "sr", "RS"}, {"C", "C", ""},            {"C.UTF-8", "C", ""},
        {"POSIX", "POSIX", ""},            {"", "", ""},              {"ast_ES.UTF-8", "ast", "ES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::LocaleNames names = platform::LinuxMachineInfo::ParseLocaleName(c.name);
        EXPECT_EQ(names.language, c.language);
        EXPECT_EQ(names.country, c.country);
    }
}

TEST(LinuxMachineInfoTest, SerialIsTheExclusiveOrOfTheMachineIdsFourWords)
{
    struct Case {
        const char* text;
        std::optional<uint32_t> serial;
    };
    // The digits are taken eight at a time: 1 ^ 2 ^ 4 ^ 8 = 15. In the fourth row the first two
    // words repeat in the other letter case and cancel to 0, which is still a valid serial. One
    // newline at the end is accepted, a second is not.
    const Case cases[] = {
        {"00000001000000020000000400000008\n", 15u},
        {"00000001000000020000000400000008", 15u},
        {"ffffffff00000000ffffffff0000000F", 15u},
        {"0123456789abcdef0123456789ABCDEF", 0u},
        {"0000000100000002000000040000000", std::nullopt},    // 31 digits
        {"000000010000000200000004000000080", std::nullopt},  // 33 digits
        {"0000000100000002000000040000000g", std::nullopt},
        {"00000001000000020000000400000008\n\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::LinuxMachineInfo::SerialFromMachineId(c.text), c.serial);
    }
}

TEST(LinuxMachineInfoTest, SerialComesFromTheFirstFileHoldingAValidId)
{
    testsupport::TempDir temp;
    std::ofstream(temp.File("garbage")) << "not a machine id\n";
    std::ofstream(temp.File("valid")) << "00000000000000000000000000000abc\n";

    const std::string missing = temp.File("missing");
    // The first three words of the valid id are zero, so the last one, abc, is the serial.
    EXPECT_EQ(platform::LinuxMachineInfo({missing, temp.File("garbage"), temp.File("valid")}).MachineSerial(), 0xabcu);
    EXPECT_EQ(platform::LinuxMachineInfo({missing, temp.File("garbage")}).MachineSerial(), std::nullopt);
}

TEST(LinuxMachineInfoTest, LocaleComesFromTheFirstSetOfLcAllLcMessagesAndLang)
{
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        const char* country;
    };
    // An empty variable counts as unset, so the second row falls through to LC_MESSAGES.
    const Case cases[] = {
        {"de_AT.UTF-8", "fr_FR.UTF-8", "en_GB.UTF-8", "de", "AT"},
        {"", "fr_FR.UTF-8", "en_GB.UTF-8", "fr", "FR"},
        {nullptr, nullptr, "en_GB.UTF-8", "en", "GB"},
        {nullptr, nullptr, nullptr, "", ""},
    };
    testsupport::ScopedEnvironment lcAll("LC_ALL");
    testsupport::ScopedEnvironment lcMessages("LC_MESSAGES");
    testsupport::ScopedEnvironment lang("LANG");
    for (const Case& c : cases) {
        // All three are set for every row, since a leftover value of higher rank would decide the
        // result.
        lcAll.Set(c.lcAll);
        lcMessages.Set(c.lcMessages);
        lang.Set(c.lang);
        const platform::LocaleNames locale = platform::LinuxMachineInfo().SystemLocale();
        EXPECT_EQ(locale.language, c.language);
        EXPECT_EQ(locale.country, c.country);
    }
}

}  // namespace
