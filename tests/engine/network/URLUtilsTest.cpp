// The HTTP client's text routines and its reading of reply headers.
#include "engine/network/HttpReplyHeader.h"
#include "engine/network/URLUtils.h"

#include <gtest/gtest.h>

#include <cstring>

// Checks the text routines on fixed inputs, with no network and no state shared between tests:
// form encoding, taking a URL apart, searching bytes and parsing reply headers. The larger tests
// run a table of cases and trace each row by its input, so a failure names the text that caused
// it. Results are preset to values the routines should replace or leave alone, which shows whether
// they were written.
TEST(URLUtilsTest, FormEncodingKeepsLettersAndDigitsOnly)
{
    // The zero byte is added as a char because it would end a string literal. The '~' after it
    // shows that encoding goes by the given size and does not stop at the zero.
    const std::string raw = std::string("aZ09 &=/\r\n") + '\xE9' + '\0' + "~";
    // Text already in the output has to survive, since the routine appends.
    std::string encoded = "start:";
    URLEncode(reinterpret_cast<const uint8_t*>(raw.data()), raw.size(), &encoded);
    EXPECT_EQ(encoded, "start:aZ09+%26%3D%2F%0D%0A%E9%00%7E");
}

TEST(URLUtilsTest, AnAddressIsTakenApartWithoutTouchingItsPathAndOtherSchemesAreRefused)
{
    struct Case {
        const char* url;
        bool accepted;
        const char* host;
        const char* request;
        int32_t port;
        bool secure;
    };
    const Case cases[] = {
        {"http://www.host2.test:8080/p/q", true, "host2.test", "p/q", 8080, false},
        {"www.host.test/a?b=c", true, "host.test", "a?b=c", 80, false},
        {"host.test", true, "host.test", "", 80, false},
        {"host.test/", true, "host.test", "", 80, false},
        {"/x", true, "", "", 80, false},
        {"http://host.test/go?to=http://www.other.test/www.x", true, "host.test", "go?to=http://www.other.test/www.x", 80, false},
        {"http://cdn.www.test/a", true, "cdn.www.test", "a", 80, false},
        {"https://www.host.test/secure", true, "host.test", "secure", 443, true},
        {"https://host.test:8443/a?b", true, "host.test", "a?b", 8443, true},
        {"http://host.test/to?https://x", true, "host.test", "to?https://x", 80, false},
        {"ftp://host.test/file", false, "", "", 0, false},
        {"HTTPS://host.test/", false, "", "", 0, false},
        {"//host.test/a", false, "", "", 0, false},
        {"host.test:0/a", false, "", "", 0, false},
        {"https://host.test:70000/a", false, "", "", 0, false},
        {"host.test:80x/a", false, "", "", 0, false},
        {"host.test:/a", false, "", "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string host = "unchanged";
        std::string request = "unchanged";
        int32_t port = 0;
        // Starts as the opposite of the expected value, so a routine that never sets it fails the
        // check.
        bool secure = !c.secure;
        ASSERT_EQ(BreakDownURLIntoPieces(c.url, &host, &request, &port, &secure), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(host, "unchanged");
            continue;
        }
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(request, c.request);
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(secure, c.secure);
        // A caller that cannot speak TLS is never handed an https address to fetch in the clear.
        std::string plainHost = "unchanged";
        // Leaving out the last argument marks such a caller; the https rows accepted above are
        // then refused, while the others still pass.
        EXPECT_EQ(BreakDownURLIntoPieces(c.url, &plainHost, &request, &port), !c.secure);
    }
    EXPECT_EQ(GetDomainFromURL("a.b/c/d"), "a.b");
    EXPECT_EQ(GetDomainFromURL("a.b"), "a.b");
    // The largest 64-bit value, which a signed conversion would print as -1.
    EXPECT_EQ(SizeToString(18446744073709551615ull), "18446744073709551615");
}

TEST(URLUtilsTest, FindingBytesReportsTheEndOfTheFirstMatchEvenAfterAPartialOne)
{
    // The match starts at index 3 and ends before index 7. The \r at index 2 begins a false match
    // that fails on the next byte; a search that then skipped both bytes would miss the real one.
    const char text[] = "ab\r\r\n\r\nrest";
    size_t end = 0;
    ASSERT_TRUE(FindBytesInBuffer(reinterpret_cast<const uint8_t*>(text), std::strlen(text), "\r\n\r\n", 4, &end));
    EXPECT_EQ(end, 7u);
    // Six bytes stop just short of the final \n, so the match is incomplete and must not be
    // completed from beyond the given size.
    EXPECT_FALSE(FindBytesInBuffer(reinterpret_cast<const uint8_t*>(text), 6, "\r\n\r\n", 4));
    EXPECT_FALSE(FindBytesInBuffer(reinterpret_cast<const uint8_t*>(text), std::strlen(text), "", 0));
    EXPECT_FALSE(FindBytesInBuffer(nullptr, 0, "x", 1));
}

TEST(URLUtilsTest, ReplyHeadersGiveTheirStatusLengthAndLocation)
{
    struct Case {
        const char* header;
        int32_t status;
        int64_t length;
        bool badLength;
        const char* location;
    };
    // A length of 0 also stands for none found. Spaces before the number and text after it are
    // ignored, a negative value is kept but flagged, one too large for 64 bits becomes INT64_MAX
    // without a flag, and the first of two lengths counts.
    const Case cases[] = {
        {"HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\n", 200, 5, false, ""},
        {"HTTP/1.0 200 OK\r\ncontent-length: 5\r\n\r\n", 200, 0, false, ""},
        {"HTTP/1.0 200 OK\nContent-Length:   12abc\n\n", 200, 12, false, ""},
        {"HTTP/1.0 200 OK\r\nContent-Length: -1\r\n\r\n", 200, -1, true, ""},
        {"HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n", 200, INT64_MAX, false, ""},
        {"HTTP/1.0 200 OK\r\nContent-Length: 3\r\nContent-Length: 9\r\n\r\n", 200, 3, false, ""},
        {"HTTP/1.0 302 Found\r\nLocation: http://a.test/b\r\n\r\n", 302, 0, false, "http://a.test/b"},
        {"HTTP/1.0 301 Moved\r\nLocation:  http://a.test/b\r\n\r\n", 301, 0, false, ""},
        {"HTTP/1.0 301 Moved\r\nlocation: http://a.test/b\r\n\r\n", 301, 0, false, ""},
        {"garbage", 0, 0, false, ""},
        {"", 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const HttpReplyHeader parsed = ParseHttpReplyHeader(c.header);
        EXPECT_EQ(parsed.status, c.status);
        EXPECT_EQ(parsed.contentLength, c.length);
        EXPECT_EQ(parsed.badLength, c.badLength);
        EXPECT_EQ(parsed.location, c.location);
    }
    // Neither a very long line before the Location nor a long Location itself may be cut to some
    // fixed line size.
    const std::string longLine = "HTTP/1.0 200 OK\r\nX-Long: " + std::string(100000, 'x') + "\r\nLocation: " +
                                 std::string(10000, 'y') + "\r\n\r\n";
    EXPECT_EQ(ParseHttpReplyHeader(longLine).location.size(), 10000u);

    const char withHeader[] = "HTTP/1.0 200 OK\nA: b\n\nbody";
    // Bare newlines end a header too: 15 characters and a newline, 4 and a newline, then the empty
    // line's newline make 22, the offset of "body".
    EXPECT_EQ(FindHttpHeaderEnd(reinterpret_cast<const uint8_t*>(withHeader), std::strlen(withHeader)), 22u);
    // The first 20 bytes stop before both closing newlines; 0 means that the end has not arrived
    // yet.
    EXPECT_EQ(FindHttpHeaderEnd(reinterpret_cast<const uint8_t*>(withHeader), 20), 0u);
}
