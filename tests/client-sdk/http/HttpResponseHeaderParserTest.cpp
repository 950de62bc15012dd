// The reply's header block as libcurl hands it over, line by line: only the final reply's fields remain, repeated
// fields are joined, malformed lines are dropped and an oversized block is refused.
#include "corservices/core/http/HttpResponseHeaderParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corservices {
namespace {

HttpResponseHeaderParser::Result feed(HttpResponseHeaderParser& parser, const std::vector<std::string>& lines)
{
    HttpResponseHeaderParser::Result last = HttpResponseHeaderParser::MoreLines;
    for (const std::string& line : lines)
        last = parser.addLine(line.data(), line.size());
    return last;
}

TEST(HttpResponseHeaderParserTest, TheFinalReplysFieldsRemainAfterInterimReplies)
{
    HttpResponseHeaderParser parser(4096);
    EXPECT_EQ(feed(parser, {"HTTP/1.1 100 Continue\r\n", "X-Interim: yes\r\n", "\r\n"}),
              HttpResponseHeaderParser::MoreLines);
    EXPECT_FALSE(parser.isComplete());
    EXPECT_EQ(feed(parser, {"HTTP/1.1 503 Service Unavailable\r\n", "content-type: application/json\r\n",
                            "Content-Length:  17 \r\n", "\r\n"}),
              HttpResponseHeaderParser::HeadersComplete);
    EXPECT_EQ(parser.getStatusCode(), 503u);
    EXPECT_FALSE(parser.getHeaders().contains("X-Interim"));
    EXPECT_EQ(parser.getHeaders().getValue("Content-Type"), String("application/json"));
    std::uint64_t length = 0;
    EXPECT_TRUE(parser.getContentLength(length));
    EXPECT_EQ(length, 17u);
    // Trailers after the body do not complete the block again.
    EXPECT_EQ(feed(parser, {"X-Trailer: 1\r\n", "\r\n"}), HttpResponseHeaderParser::MoreLines);
}

TEST(HttpResponseHeaderParserTest, FieldsAreJoinedFoldedOrDropped)
{
    HttpResponseHeaderParser parser(4096);
    feed(parser, {"HTTP/1.1 200 OK\r\n", "Cache-Control: no-cache\r\n", "cache-control: no-store\r\n",
                  "X-Folded: first\r\n", "  second\r\n", "no colon here\r\n", ": empty name\r\n",
                  "Bad Name: x\r\n", "X-Empty:\r\n", "\r\n"});
    const HttpHeader& headers = parser.getHeaders();
    EXPECT_EQ(headers.getValue("Cache-Control"), String("no-cache, no-store"));
    EXPECT_EQ(headers.getValue("X-Folded"), String("first second"));
    EXPECT_TRUE(headers.contains("X-Empty"));
    EXPECT_EQ(headers.getCount(), 3u);
}

TEST(HttpResponseHeaderParserTest, LengthAndChunkingAreReadAsTheyAreDeclared)
{
    struct Case {
        std::vector<std::string> fields;
        bool chunked;
        bool hasLength;
        std::uint64_t length;
    };
    const Case cases[] = {
        {{"Content-Length: 20000"}, false, true, 20000},
        {{"Transfer-Encoding: chunked"}, true, false, 0},
        {{"Transfer-Encoding: gzip, Chunked"}, true, false, 0},
        {{"Content-Length: 5", "Content-Length: 5"}, false, false, 0},
        {{"Content-Length: -1"}, false, false, 0},
        {{"Content-Length: 99999999999999999999999"}, false, false, 0},
        {{"Content-Length:"}, false, false, 0},
        {{}, false, false, 0},
    };
    for (const Case& c : cases) {
        HttpResponseHeaderParser parser(4096);
        std::vector<std::string> lines{"HTTP/1.1 200 OK\r\n"};
        for (const std::string& field : c.fields)
            lines.push_back(field + "\r\n");
        lines.push_back("\r\n");
        feed(parser, lines);
        std::uint64_t length = 0;
        EXPECT_EQ(parser.isChunked(), c.chunked);
        EXPECT_EQ(parser.getContentLength(length), c.hasLength);
        EXPECT_EQ(length, c.length);
    }
}

TEST(HttpResponseHeaderParserTest, ABlockOverItsLimitIsRefusedAndANewStatusLineStartsAgain)
{
    HttpResponseHeaderParser parser(64);
    EXPECT_EQ(feed(parser, {"HTTP/1.1 200 OK\r\n", "X-Long: " + std::string(60, 'a') + "\r\n"}),
              HttpResponseHeaderParser::TooLarge);
    HttpResponseHeaderParser proxy(64);
    feed(proxy, {"HTTP/1.1 407 Proxy Authentication Required\r\n", "X-A: 1\r\n", "\r\n"});
    EXPECT_EQ(feed(proxy, {"HTTP/1.1 201 Created\r\n", "X-B: 2\r\n", "\r\n"}), HttpResponseHeaderParser::HeadersComplete);
    EXPECT_EQ(proxy.getStatusCode(), 201u);
    EXPECT_FALSE(proxy.getHeaders().contains("X-A"));
}

TEST(HttpResponseHeaderParserTest, AMalformedStatusLineGivesStatusZero)
{
    for (const char* line : {"HTTP/1.1 2000 Wide\r\n", "HTTP/1.1 abc\r\n", "HTTP/1.1\r\n", "HTTP/1.1 20\r\n"}) {
        HttpResponseHeaderParser parser(4096);
        parser.addLine(line, std::string(line).size());
        EXPECT_EQ(parser.getStatusCode(), 0u) << line;
    }
}

}  // namespace
}  // namespace corservices
