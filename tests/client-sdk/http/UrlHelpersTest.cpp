// URL parsing, escaping and the query and list builders of request URLs, and the test of the services' own domain.
#include "corservices/core/http/HttpHelper.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/network/TlsTrustSettings.h"

#include "tests/support/client-sdk/TestHost.h"

#include <corservices/core/types/GuidBasedIds.h>

#include <gtest/gtest.h>

namespace corservices {
namespace {

TEST(URLInfoTest, SchemeAndHostAreReadFromAbsoluteUrlsOnly)
{
    struct Case {
        const char* url;
        const char* scheme;
        const char* host;
    };
    const Case cases[] = {
        {"https://Services.Example.com/v1/x?y=1", "https", "services.example.com"},
        {"HTTP://user:pass@host.example:8080/path", "http", "host.example"},
        {"wss://[::1]:443/socket", "wss", "::1"},
        {"https://127.0.0.1:1234", "https", "127.0.0.1"},
        {"https://host.example?q=https://other", "https", "host.example"},
        {"https://host.example#frag", "https", "host.example"},
        {"https:///no-host", "https", ""},
        {"https://host:port/", "https", ""},
        {"https://ho st/", "https", ""},
        {"https://[::1/", "https", ""},
        {"https://[::1]x/", "https", ""},
        {"mailto:someone@example.com", "", ""},
        {"://host", "", ""},
        {"1https://host", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const URLInfo info{String(c.url)};
        EXPECT_EQ(info.getScheme(), String(c.scheme)) << c.url;
        EXPECT_EQ(info.getHost(), String(c.host)) << c.url;
    }
}

TEST(URLInfoTest, EscapingKeepsUnreservedCharactersAndUnescapingReadsTwoHexDigits)
{
    EXPECT_EQ(URLInfo::escapeEncoding("a-Z_0.9~"), String("a-Z_0.9~"));
    EXPECT_EQ(URLInfo::escapeEncoding("a b/c?d=é"), String("a%20b%2Fc%3Fd%3D%C3%A9"));
    struct Case {
        const char* text;
        const char* unescaped;
    };
    const Case cases[] = {{"a%20b%2fc", "a b/c"}, {"100%", "100%"}, {"%4", "%4"}, {"%zz%41", "%zzA"},
                          {"%%41", "%A"},         {"end%41", "endA"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(URLInfo::unescapeEncoding(c.text), String(c.unescaped)) << c.text;
    EXPECT_EQ(URLInfo::unescapeEncoding(URLInfo::escapeEncoding("x/y z%")), String("x/y z%"));
}

// A value stays one segment of a path: whatever it holds, it can neither end its segment nor, as a whole "." or
// "..", stand for the segment itself or the one above.
TEST(URLInfoTest, APathSegmentIsEscapedAndAWholeDotSegmentWrittenWithEscapes)
{
    struct Case {
        const char* value;
        const char* segment;
    };
    const Case cases[] = {
        {".", "%2E"},         {"..", "%2E%2E"},   {"...", "..."},       {"a.b", "a.b"},        {"..a", "..a"},
        {"../x", "..%2Fx"},   {"%2E%2E", "%252E%252E"}, {"a b?c#d", "a%20b%3Fc%23d"}, {"", ""}, {"\xC3\xA9", "%C3%A9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(URLInfo::encodePathSegment(String(c.value)), String(c.segment)) << c.value;
}

TEST(TlsTrustSettingsTest, AUrlIsOfTheDomainByItsHostNotByItsText)
{
    struct Case {
        const char* url;
        bool inDomain;
    };
    const Case cases[] = {
        {"https://corservices.example/v1", true},
        {"https://dev-services.corservices.example/v1", true},
        {"https://SERVICES.CorServices.Example", true},
        {"https://evil.example/?next=corservices.example", false},
        {"https://notcorservices.example/", false},
        {"https://corservices.example.evil.net/", false},
        {"not a url corservices.example", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isUrlInDomain(c.url, "corservices.example"), c.inDomain) << c.url;
    EXPECT_FALSE(isUrlInDomain("https://anything/", ""));
    EXPECT_TRUE(TlsTrustSettings::get().isOfficialUrl("https://services.corservices.example/v1"));
}

TEST(HttpHelperTest, QueryParametersAreAppendedWithTheRightSeparator)
{
    EXPECT_EQ(HttpHelper::generateQuery("https://h/p", "a", String("1")), String("https://h/p?a=1"));
    EXPECT_EQ(HttpHelper::generateQuery("https://h/p?a=1", "b", String("x y")), String("https://h/p?a=1&b=x y"));
    EXPECT_EQ(HttpHelper::generateQuery("https://h/p", "a", String()), String("https://h/p"));
    EXPECT_EQ(HttpHelper::generateQuery("https://h/p?a=1", "n", -3), String("https://h/p?a=1&n=-3"));
    EXPECT_EQ(HttpHelper::generateQuery("https://h/p", {{"a", "1"}, {"b", ""}, {"c", "3"}}),
              String("https://h/p?a=1&b=&c=3"));
    EXPECT_EQ(HttpHelper::generateQuery("https://h/p", nullptr, String("1")), String("https://h/p"));
    EXPECT_EQ(cstest::TestHost::instance().takeSystemChecks().size(), 1u);
}

TEST(HttpHelperTest, ListsJoinTheirUsableElementsWithCommas)
{
    const char* valid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    const char* other = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
    EXPECT_EQ(HttpHelper::buildCommaSeparatedList(Vector<ProfileId>{ProfileId(valid), ProfileId("bad"), ProfileId(other)}),
              String(valid) + "," + other);
    EXPECT_EQ(HttpHelper::buildCommaSeparatedList(Vector<SpaceId>{SpaceId("bad")}), String());
    EXPECT_EQ(HttpHelper::buildCommaSeparatedList(Vector<String>{"a b", "", "c,d"}), String("a%20b,c%2Cd"));
    EXPECT_EQ(HttpHelper::joinWithComma(Vector<String>{"a b", "", "c"}), String("a b,c"));
    EXPECT_EQ(HttpHelper::buildCommaSeparatedList(Vector<unsigned int>{1, 4000000000u}), String("1,4000000000"));
    // The empty list is a failed check and gives the empty text.
    EXPECT_EQ(HttpHelper::joinWithComma(Vector<String>()), String());
    EXPECT_EQ(cstest::TestHost::instance().takeSystemChecks().size(), 1u);
}

}  // namespace
}  // namespace corservices
