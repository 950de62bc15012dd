// The profile records a host receives: a profile's copies, comparison and printout, the account data read from a
// service answer, the platforms' names, and the account data made from the system's locale.
#include "tests/client-sdk/services/ServicesTestSupport.h"
#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LocaleVariables.h"
#include "tests/support/client-sdk/StringText.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/StringStream.h>
#include <corservices/services/profile/PlatformType.h>
#include <corservices/services/profile/ProfileClient.h>
#include <corservices/services/profile/ProfileInfo.h>
#include <corservices/services/profile/ProfileInfoExternal.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using corservices::PlatformType;
using corservices::ProfileInfo;
using corservices::String;
using cstest::text;

// Two helpers serve the first test: one fills a record completely, the other streams a record and
// returns its text, so that a copy with its account cleared can be compared and printed. The
// platform names and the service answers are tables, run row by row through a static call or a
// parse into a new object. The locale test alone needs a running library: it serves a session and
// a configuration, creates the session, then changes the locale per row and checks that the
// server's request count stands still.
constexpr const char* kProfileGuid = "0f1e2d3c-4b5a-4968-8776-a5b4c3d2e1f0";
constexpr const char* kUserGuid = "1a2b3c4d-5e6f-4a8b-9c0d-1e2f3a4b5c6d";

ProfileInfo playerWithAccount()
{
    ProfileInfo profile;
    profile.m_profileId = corservices::ProfileId(String(kProfileGuid));
    profile.m_userId = corservices::UserId(String(kUserGuid));
    profile.m_platformType = "vantapass";
    // The same text as the user id, so finding the bare GUID in a printout would prove nothing
    // about the account; the test below searches for it together with its "UserId: " label.
    profile.m_idOnPlatform = kUserGuid;
    profile.m_nameOnPlatform = "tester";
    return profile;
}

std::string printout(const ProfileInfo& profile)
{
    corservices::StringStream stream;
    stream << profile;
    return text(stream.getContent());
}

// An assignment takes the source's account as it is, set or not; equality counts the account's presence.
TEST(ProfileRecordsTest, AProfileCopiesComparesAndPrintsItsAccountAsSetOrNot)
{
    const ProfileInfo withAccount = playerWithAccount();
    // A copy with only the account cleared, so any inequality between the two records can come
    // from the account alone.
    ProfileInfo withoutAccount = withAccount;
    withoutAccount.m_userId.clear();

    // The whole text is compared, blank line included, so a change of layout has to be made here
    // too. An unset account prints "(null)", while an empty profile id or string prints nothing
    // after its label.
    EXPECT_EQ(printout(ProfileInfo()), "\n---- ProfileInfo content [BEGIN] ----\nProfileId: \nUserId: (null)\n"
                                       "PlatformType: \nIdOnPlatform: \nNameOnPlatform: \n\n"
                                       "---- ProfileInfo content [END] ----\n");
    EXPECT_NE(printout(withAccount).find(std::string("\nUserId: ") + kUserGuid + "\n"), std::string::npos);

    // The target starts with an account on purpose: an assignment that copied only what is set
    // would leave the old one behind.
    ProfileInfo target = withAccount;
    target = withoutAccount;
    EXPECT_FALSE(target.m_userId.isSpecified()) << "an unset account replaces a set one";
    EXPECT_TRUE(target == withoutAccount);
    // Both orders are asked, since a comparison that looked at the account only when the left side
    // has one would still pass one of them.
    EXPECT_FALSE(withAccount == withoutAccount);
    EXPECT_FALSE(withoutAccount == withAccount);
    EXPECT_TRUE(ProfileInfo() == ProfileInfo());
    target = withAccount;
    EXPECT_TRUE(target == withAccount);
}

TEST(ProfileRecordsTest, PlatformsAreNamedAsTheProfilesServiceSpellsThem)
{
    // Values 2 and 11 share the name "vantapass", so a name can't be turned back into a single
    // value. Both 12 and -1 answer "error", so a number cast from outside still gets a text.
    const struct {
        int value;
        const char* name;
    } names[] = {{0, "xbl"},         {1, "psn"},    {2, "vantapass"}, {3, "wiiu"},       {4, "switch"},
                 {5, "steam"},       {6, "cormobile"}, {7, "google"}, {8, "oculus"},     {9, "gamecenter"},
                 {10, "fenlark"},    {11, "vantapass"}, {12, "error"}, {-1, "error"}};
    for (const auto& entry : names)
        EXPECT_STREQ(PlatformType::getName(static_cast<PlatformType::Enum>(entry.value)), entry.name) << entry.value;
}

// The account data of a service answer: three members in any letter case, all required, the date of birth a date.
TEST(ProfileRecordsTest, AccountDataIsReadOnlyWhenAllThreeMembersAreThere)
{
    cstest::JsonPools pools;
    // Each refused object spoils one member: email missing, email a number, a date that is no
    // date, a null date. The last row is not JSON at all. The second row's time of day doesn't
    // matter: 2000-05-06T10:11:12.000Z still equals Date(2000, 5, 6).
    const struct {
        const char* json;
        bool read;
    } cases[] = {
        {R"({"country": "FR", "email": "a@b.c", "dateOfBirth": "2000-05-06"})", true},
        {R"({"Country": "FR", "EMAIL": "a@b.c", "dateofbirth": "2000-05-06T10:11:12.000Z"})", true},
        {R"({"country": "FR", "dateOfBirth": "2000-05-06"})", false},
        {R"({"country": "FR", "email": 5, "dateOfBirth": "2000-05-06"})", false},
        {R"({"country": "FR", "email": "a@b.c", "dateOfBirth": "yesterday"})", false},
        {R"({"country": "FR", "email": "a@b.c", "dateOfBirth": null})", false},
        {"not json", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        corservices::ProfileInfoExternal external;
        EXPECT_EQ(external.parseJson(corservices::Json(c.json)), c.read);
        // What a failed parse leaves in the members is not pinned down, so callers can't rely on
        // it from this test.
        if (!c.read)
            continue;
        EXPECT_EQ(text(external.m_country), "FR");
        EXPECT_EQ(text(external.m_email), "a@b.c");
        EXPECT_TRUE(external.m_dateOfBirth == corservices::Date(2000, 5, 6));
        EXPECT_TRUE(external.m_language.isEmpty()) << "never read from an answer";
    }
}

// The account data made locally: the locale's country and language, "None" where it names none; nothing is sent.
TEST(ProfileRecordsTest, AccountDataFromTheSystemLocaleNeedsNoRequest)
{
    cstest::ServicesTestServer services;
    services.serve(cstest::SessionFixture(), cstest::ConfigurationFixture());
    cstest::ConfiguredServices library(services);
    corservices::Facade facade;
    ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
    // Counted after the configuration and the session, so that their own requests don't blur the
    // comparison at the end.
    const std::size_t requestsBefore = services.http().requests().size();

    // "fr_FR.UTF-8" gives country FR and language fr, its encoding ignored; "de" has no country
    // part; "C" and an unset locale name neither.
    const struct {
        const char* lang;
        const char* country;
        const char* language;
    } cases[] = {{"fr_FR.UTF-8", "FR", "fr"}, {"de", "None", "de"}, {"C", "None", "None"}, {nullptr, "None", "None"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang ? c.lang : "(unset)");
        cstest::LocaleVariables locale(c.lang);
        corservices::AsyncResult<corservices::ProfileInfoExternal> external =
            facade.getProfileClient().requestProfileInfoExternal();
        // Checked without a wait: the result is already complete when the call returns.
        ASSERT_TRUE(external.hasSucceeded());
        EXPECT_EQ(text(external.getError().m_message), "Success");
        EXPECT_EQ(text(external.getResult().m_country), c.country);
        EXPECT_EQ(text(external.getResult().m_language), c.language);
        EXPECT_TRUE(external.getResult().m_email.isEmpty());
    }
    EXPECT_EQ(services.http().requests().size(), requestsBefore);
}

}  // namespace
