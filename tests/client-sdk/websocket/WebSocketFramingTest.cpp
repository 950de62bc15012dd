// The pieces of the wire format without a network: the frame header both ways, the frame parser over byte
// streams cut at every point, the handshake's key and verdicts, and the reader of reply heads.
#include "corservices/core/network/ProxyTunnel.h"
#include "corservices/core/network/ResponseHeadReader.h"
#include "corservices/core/websocket/HYBIHeader.h"
#include "corservices/core/websocket/WebSocketFrameParser.h"
#include "corservices/core/websocket/WebSocketHandshake.h"
#include "corservices/core/http/URLInfo.h"

#include "tests/support/client-sdk/LoopbackWebSocketServer.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace corservices {
namespace {

using Event = WebSocketFrameParser::Event;

// A frame as the server sends it: unmasked.
std::string frame(int opcode, const std::string& payload, bool fin = true, unsigned char firstByteBits = 0)
{
    // The extra bits let a case put an otherwise impossible flag into the first header byte: 0x20
    // there sets a reserved bit, which the parser answers with 1002.
    return cstest::websocketFrameBytes(opcode, payload, fin, firstByteBits);
}

// The status code goes in front of the reason in network byte order, so 1001 (0x03E9) becomes the
// bytes 03 E9. A close frame with an empty or one-byte payload cannot be made here; those cases
// call frame(0x8, ...) directly.
std::string closeFrame(std::uint16_t code, const std::string& reason = "")
{
    return frame(0x8, std::string{char(code >> 8), char(code & 0xFF)} + reason);
}

// What the parser makes of `bytes` fed in pieces of `piece` bytes, as "kind:payload" texts.
std::vector<std::string> parse(const std::string& bytes, std::size_t piece, std::uint64_t limit = 1024)
{
    // One parser and one event list serve the whole stream, so a header, payload or character cut
    // between two pieces depends on state the parser carries from one feed to the next.
    WebSocketFrameParser parser(limit);
    Vector<Event> events;
    // The piece size must be above zero or the loop would not advance. The last piece is shortened
    // to what is left: 7 bytes in pieces of 3 are fed as 3, 3 and 1.
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const std::size_t size = std::min(piece, bytes.size() - at);
        parser.feed(reinterpret_cast<const unsigned char*>(bytes.data()) + at, size, events);
    }
    std::vector<std::string> texts;
    for (const Event& event : events) {
        // Built with an explicit length, because binary payloads may hold zero bytes that a
        // C-string constructor would stop at.
        const std::string payload(reinterpret_cast<const char*>(event.payload.data()), event.payload.size());
        switch (event.kind) {
        case Event::Message:
            texts.push_back((event.messageKind == WebSocketFrame::Text ? "text:" : "binary:") + payload);
            break;
        case Event::Ping:
            texts.push_back("ping:" + payload);
            break;
        case Event::Pong:
            texts.push_back("pong:" + payload);
            break;
        case Event::Close:
            // The reason is left out of the text, so cases compare only the code. A close frame
            // without a code shows up as 1005, the value reserved for "no status received".
            texts.push_back("close:" + std::to_string(event.closeCode));
            break;
        case Event::Failure:
            // The code here is the parser's own verdict on the stream: 1002 for a protocol error,
            // 1007 for text that is not UTF-8, 1009 for a message over the limit.
            texts.push_back("fail:" + std::to_string(event.closeCode));
            break;
        }
    }
    return texts;
}

TEST(WebSocketFramingTest, TheParserReadsTheSameWhereverTheBytesAreCut)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> events;
    };
    // 300 bytes do not fit the 7-bit length, which ends at 125, so the frame needs the 16-bit form
    // and the cuts also fall inside the extended length.
    const std::string medium(300, 'm');
    // Strings with zero bytes carry their length, as in 9 for "binary:" plus two bytes. The masked
    // frame is valid apart from its mask: 0x60 ^ 0x01 gives 'a'. The two 64-bit cases consist of a
    // header alone, so their verdicts must come from the length field before payload arrives; the
    // second announces 2^32 bytes against a limit of 1024.
    const Case cases[] = {
        {"text and binary", frame(0x1, "hi") + frame(0x2, std::string("\0\1", 2)), {"text:hi", std::string("binary:\0\1", 9)}},
        {"16-bit length", frame(0x2, medium), {"binary:" + medium}},
        {"empty message", frame(0x1, ""), {"text:"}},
        {"fragments with a ping between",
         frame(0x1, "ab", false) + frame(0x9, "p") + frame(0x0, "cd", false) + frame(0x0, "ef"),
         {"ping:p", "text:abcdef"}},
        {"pong", frame(0xA, "late"), {"pong:late"}},
        {"close with code and reason, then nothing more", closeFrame(1001, "bye") + frame(0x1, "after"), {"close:1001"}},
        {"close without code", frame(0x8, ""), {"close:1005"}},
        {"close with one byte", frame(0x8, "x"), {"fail:1002"}},
        {"close with a code nobody may send", closeFrame(1005), {"fail:1002"}},
        {"close reason not UTF-8", closeFrame(1000, "\xFF"), {"fail:1007"}},
        {"reserved bit", frame(0x1, "x", true, 0x20), {"fail:1002"}},
        {"reserved opcodes", frame(0x7, "x"), {"fail:1002"}},
        {"reserved control opcode", frame(0xB, "x"), {"fail:1002"}},
        {"masked server frame", std::string("\x81\x81\x01\x02\x03\x04\x60", 7), {"fail:1002"}},
        {"new message inside a fragmented one", frame(0x1, "a", false) + frame(0x1, "b"), {"fail:1002"}},
        {"64-bit length with the top bit", std::string("\x82\x7F\x80\0\0\0\0\0\0\x01", 10), {"fail:1002"}},
        {"length far beyond the limit", std::string("\x82\x7F\0\0\0\x01\0\0\0\0", 10), {"fail:1009"}},
        {"text split inside a character", frame(0x1, "\xC3", false) + frame(0x0, "\xA9"), {"text:\xC3\xA9"}},
        {"text not UTF-8", frame(0x1, "\xC3\x28"), {"fail:1007"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Single bytes cut inside every multi-byte field, pieces of three shift the cuts against
        // the field borders, and the full size gives the uncut result the other two must match.
        for (const std::size_t piece : {std::size_t(1), std::size_t(3), c.bytes.size()})
            EXPECT_EQ(parse(c.bytes, piece), c.events) << "pieces of " << piece;
    }
}

TEST(WebSocketFramingTest, TheMessageLimitHoldsForWholeMessagesAndNotForControlFrames)
{
    // The limit is inclusive: with the default of 1024, exactly 1024 bytes pass and 1025 fail.
    EXPECT_EQ(parse(frame(0x2, std::string(1024, 'x')), 100), std::vector<std::string>{"binary:" + std::string(1024, 'x')});
    EXPECT_EQ(parse(frame(0x2, std::string(1025, 'x')), 100), std::vector<std::string>{"fail:1009"});
    // Neither fragment exceeds the limit alone, but 600 + 425 = 1025 does, so the parser has to
    // count the joined size and not the size of single frames.
    EXPECT_EQ(parse(frame(0x2, std::string(600, 'x'), false) + frame(0x0, std::string(425, 'x')), 100),
              std::vector<std::string>{"fail:1009"});
    // A limit of 10 does not stop a ping of 125 bytes, the largest payload a control frame may
    // have.
    EXPECT_EQ(parse(frame(0x9, std::string(125, 'p')), 7, 10), std::vector<std::string>{"ping:" + std::string(125, 'p')});
}

// A server may cut a message into as many fragments as it likes: joining them must not copy the message so far
// for each one (a 1 MiB message in 1-byte fragments would hold the worker for minutes).
TEST(WebSocketFramingTest, AMessageOfManyTinyFragmentsIsJoinedWithoutCopyingItPerFragment)
{
    constexpr std::size_t kMessageBytes = 64 * 1024;
    // The opening fragment, 65534 continuations from the loop and the final one add up to 65536
    // one-byte frames, matching kMessageBytes.
    std::string bytes = frame(0x2, "x", false);
    for (std::size_t i = 1; i + 1 < kMessageBytes; ++i)
        bytes += frame(0x0, "x", false);
    bytes += frame(0x0, "x");
    // The limit of 1 MiB lies well above the 64 KiB message, so the size check cannot end the
    // parse early.
    WebSocketFrameParser parser(1u << 20);
    Vector<Event> events;
    // Taken after the input, parser and event list exist, so the difference counts what happens
    // during feed and not the building of the test's own data.
    const std::size_t before = cstest::TestHost::instance().allocations().size();
    parser.feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), events);
    const std::size_t allocations = cstest::TestHost::instance().allocations().size() - before;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].payload.size(), kMessageBytes);
    // Doubling from one byte to 65536 takes about 16 growths, which leaves room for the parser's
    // other allocations, while a new buffer per fragment would need tens of thousands.
    EXPECT_LT(allocations, 64u) << "the joined message grows geometrically";
}

// The text of a fragmented message is checked as its fragments come: the first bad one ends the parse with 1007,
// without waiting for the rest of the message.
TEST(WebSocketFramingTest, ABadFragmentOfATextMessageFailsAtOnce)
{
    // The first two streams never send a final fragment, so their 1007 can only come from a check
    // made before the message ends. 0xC3 opens a two-byte character: it is acceptable at the end
    // of a fragment, as 0xA9 may follow in the next, but an error at the end of the message. The
    // binary case expects no event because its message stays unfinished.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> events;
    } cases[] = {
        {"bad byte in the first fragment", frame(0x1, "ab\xC3\x28", false), {"fail:1007"}},
        {"bad byte in a later fragment", frame(0x1, "ok", false) + frame(0x0, "\xFF", false), {"fail:1007"}},
        {"a character cut between fragments", frame(0x1, "caf\xC3", false) + frame(0x0, "\xA9"), {"text:caf\xC3\xA9"}},
        {"a character cut at the message's end", frame(0x1, "caf", false) + frame(0x0, "\xC3"), {"fail:1007"}},
        {"binary is not checked", frame(0x2, "\xFF", false), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::size_t piece : {std::size_t(1), c.bytes.size()})
            EXPECT_EQ(parse(c.bytes, piece), c.events) << "pieces of " << piece;
    }
}

// The sizes sit on both sides of each change in length encoding. Two base bytes and four mask
// bytes make 6; the 16-bit length adds two from 126 on, giving 8; the 64-bit length adds eight
// from 65536 on, giving 14.
TEST(WebSocketFramingTest, BuiltFramesReadBackAndTheirMaskIsTheLastFourHeaderBytes)
{
    struct Case {
        std::size_t payloadSize;
        std::uint32_t headerSize;
    };
    const unsigned char key[4] = {0xA1, 0xB2, 0xC3, 0xD4};
    for (const Case c : {Case{5, 6}, Case{125, 6}, Case{126, 8}, Case{65535, 8}, Case{65536, 14}}) {
        SCOPED_TRACE(c.payloadSize);
        const std::string payload(c.payloadSize, 'q');
        HYBIHeader header;
        ASSERT_TRUE(header.buildFrame(0x2, true, reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), key));
        EXPECT_EQ(header.getHeaderSize(), c.headerSize);
        EXPECT_TRUE(header.isMasked());
        // The key is copied into an integer as it lies in memory, so the comparison with getMask
        // holds on either byte order and needs no aligned access to the array.
        std::uint32_t stored;
        std::memcpy(&stored, key, 4);
        EXPECT_EQ(header.getMask(), stored);
        HYBIHeader::Fields fields;
        // This local is the second of the two references counted below, next to the header's own.
        const SmartPtr<WebSocketBuffer> buffer = header.getBuffer();
        ASSERT_EQ(HYBIHeader::readHeader(buffer->getData(), buffer->getSize(), fields), HYBIHeader::ReadResult::Complete);
        EXPECT_EQ(fields.payloadLength, c.payloadSize);
        EXPECT_EQ(fields.headerSize, c.headerSize);
        EXPECT_TRUE(fields.masked && fields.fin);
        // Payload byte 0 is masked with key byte 0, so applying the key again must restore it: 'q'
        // is 0x71, stored as 0x71 ^ 0xA1 = 0xD0.
        EXPECT_EQ(buffer->getData()[c.headerSize] ^ key[0], 'q');
        // One byte less than the header must read as incomplete, even though the base bytes and
        // length are already there and only the mask is cut.
        EXPECT_EQ(HYBIHeader::readHeader(buffer->getData(), c.headerSize - 1, fields), HYBIHeader::ReadResult::NeedMore);
        // The header holds the last reference: reset disposes of the frame.
        EXPECT_EQ(buffer->getRefCount(), 2);
        header.reset();
        EXPECT_EQ(header.getHeaderSize(), 0u);
        EXPECT_FALSE(header.getBuffer().isValid());
        EXPECT_EQ(header.getMask(), 0u);
    }
}

TEST(WebSocketFramingTest, TheHandshakeAcceptsOnlyOurKeysAnswer)
{
    // The example of RFC 6455, section 1.3.
    EXPECT_EQ(std::string(WebSocketHandshake::computeAccept("dGhlIHNhbXBsZSBub25jZQ==").getUtf8()),
              "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
    const String key = WebSocketHandshake::makeKey();
    // 24 characters are the Base64 form of the 16 random bytes the protocol asks for.
    EXPECT_EQ(key.getLength(), 24u);
    EXPECT_NE(key, WebSocketHandshake::makeKey());
    // Since makeKey gives a different key on each call, the matching answer has to be computed for
    // this one and cannot be a constant in the table.
    const String accept(cstest::websocketAcceptKey(key.getUtf8()).c_str());
    struct Case {
        const char* name;
        std::uint32_t status;
        std::vector<std::pair<const char*, String>> fields;
        WebSocketHandshake::Verdict verdict;
    };
    using Verdict = WebSocketHandshake::Verdict;
    // Refused and Invalid are kept apart: a status other than 101, here 503, is a server
    // declining, while 101 with a missing, wrong or unrequested field is a broken handshake.
    // Upgrade and Connection are compared without regard to case, and Connection may list further
    // tokens.
    const Case cases[] = {
        {"proper", 101, {{"Upgrade", "websocket"}, {"Connection", "Upgrade"}, {"Sec-WebSocket-Accept", accept}}, Verdict::Accepted},
        {"tokens in any case", 101, {{"Upgrade", "WebSocket"}, {"Connection", "keep-alive, upgrade"}, {"Sec-WebSocket-Accept", accept}}, Verdict::Accepted},
        {"refused", 503, {}, Verdict::Refused},
        {"wrong accept", 101, {{"Upgrade", "websocket"}, {"Connection", "Upgrade"}, {"Sec-WebSocket-Accept", "x"}}, Verdict::Invalid},
        {"no upgrade", 101, {{"Connection", "Upgrade"}, {"Sec-WebSocket-Accept", accept}}, Verdict::Invalid},
        {"an extension we never asked for", 101,
         {{"Upgrade", "websocket"}, {"Connection", "Upgrade"}, {"Sec-WebSocket-Accept", accept}, {"Sec-WebSocket-Extensions", "permessage-deflate"}},
         Verdict::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so that a field set by one cannot satisfy the check in the
        // next.
        HttpHeader headers;
        for (const auto& [name, value] : c.fields)
            headers[name] = value;
        EXPECT_EQ(WebSocketHandshake::check(c.status, headers, key), c.verdict);
    }
}

TEST(WebSocketFramingTest, TheUpgradeRequestKeepsItsOwnFieldsAndDropsBrokenOnes)
{
    // Three kinds of caller field: an ordinary one that must pass through, one that collides with
    // a field the handshake sets itself, and one whose line break would start a second header
    // line.
    HttpHeader extra;
    extra["Authorization"] = "Cor_v1 t=ticket";
    extra["Sec-WebSocket-Key"] = "forged";
    extra["X-Injected"] = "a\r\nEvil: yes";
    const String request = WebSocketHandshake::buildRequest(URLInfo("wss://Example.com:8443/notify?x=1#frag"), "KEY", extra);
    const std::string text = request.getUtf8();
    // rfind with position 0 tests for a prefix. The expected start shows the host in lower case,
    // the port kept because it is not the default for wss, the query kept and the fragment
    // dropped.
    EXPECT_EQ(text.rfind("GET /notify?x=1 HTTP/1.1\r\nHost: example.com:8443\r\n", 0), 0u);
    EXPECT_NE(text.find("Sec-WebSocket-Key: KEY\r\n"), std::string::npos);
    EXPECT_EQ(text.find("forged"), std::string::npos);
    EXPECT_EQ(text.find("Evil"), std::string::npos);
    EXPECT_NE(text.find("Authorization: Cor_v1 t=ticket\r\n"), std::string::npos);
    EXPECT_NE(text.find("Sec-WebSocket-Version: 13\r\n"), std::string::npos);
    // The empty line ends the request head; without it the server would go on waiting for fields.
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    // Port 80 is the default for ws and is left out of Host, the IPv6 address keeps its brackets,
    // and an empty path is sent as "/".
    const std::string defaultPort = WebSocketHandshake::buildRequest(URLInfo("ws://[::1]:80"), "K", HttpHeader()).getUtf8();
    EXPECT_EQ(defaultPort.rfind("GET / HTTP/1.1\r\nHost: [::1]\r\n", 0), 0u);
}

TEST(WebSocketFramingTest, ReplyHeadsAreBoundedAndKeepWhatFollows)
{
    struct Case {
        const char* name;
        std::string bytes;
        ResponseHeadReader::State state;
        std::uint32_t status;
        std::string remainder;
    };
    // The endless field passes the 256-byte bound: 17 bytes of status line, 3 of "X: " and 300 of
    // value make 320. Its status stays 200, as does the 101 of the head cut short, because the
    // status line is read before the head is complete.
    const Case cases[] = {
        {"upgrade with a frame behind it", "HTTP/1.1 101 Switching\r\nUpgrade: websocket\r\n\r\n\x81\x02hi", ResponseHeadReader::Complete, 101, "\x81\x02hi"},
        {"proxy answer", "HTTP/1.0 200 Connection established\r\n\r\n", ResponseHeadReader::Complete, 200, ""},
        {"not HTTP", "SSH-2.0-server\r\n\r\n", ResponseHeadReader::Refused, 0, ""},
        {"endless field", "HTTP/1.1 200 OK\r\nX: " + std::string(300, 'x'), ResponseHeadReader::Refused, 200, ""},
        {"cut short", "HTTP/1.1 101 Switching\r\nUpgr", ResponseHeadReader::NeedMore, 101, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResponseHeadReader reader(256);
        // Fed one byte at a time, the frame bytes arrive after the head is already complete, so
        // the reader must keep collecting them as remainder.
        for (const char byte : c.bytes)
            reader.feed(&byte, 1);
        EXPECT_EQ(reader.getState(), c.state);
        EXPECT_EQ(reader.getStatusCode(), c.status);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(reader.getRemainder().data()), reader.getRemainder().size()), c.remainder);
    }
}

TEST(WebSocketFramingTest, TheProxyIsAskedForTheTargetOnlyWithItsOwnCredentials)
{
    // A default proxy configuration has no user, and the request then carries no
    // Proxy-Authorization line at all.
    const std::string plain = ProxyTunnel::buildRequest(HttpProxyConfig(), "svc.example", 443).getUtf8();
    EXPECT_EQ(plain, "CONNECT svc.example:443 HTTP/1.1\r\nHost: svc.example:443\r\n\r\n");
    // The target address is passed bare and gets its brackets in both the request line and Host,
    // since its colons would otherwise run into the port. Basic credentials are the user and
    // password joined by a colon, in Base64.
    const std::string withUser =
        ProxyTunnel::buildRequest(HttpProxyConfig("proxy", 3128, "user", "pass"), "::1", 8443).getUtf8();
    EXPECT_EQ(withUser, "CONNECT [::1]:8443 HTTP/1.1\r\nHost: [::1]:8443\r\nProxy-Authorization: Basic dXNlcjpwYXNz\r\n\r\n");
}

TEST(WebSocketFramingTest, UrlsGiveTheirPortAndRequestTarget)
{
    struct Case {
        const char* url;
        std::uint16_t port;
        const char* target;
    };
    // Port 0 has two readings that the target tells apart: with a target, the URL simply names no
    // port; with an empty target, the URL was not accepted. 70000 exceeds the 16-bit port range. A
    // query without a path gets a leading slash, and the fragment is not part of the target.
    const Case cases[] = {
        {"wss://host.example/a/b?c=d#e", 0, "/a/b?c=d"},
        {"ws://host.example:9000", 9000, "/"},
        {"ws://host.example?q", 0, "/?q"},
        {"ws://[::1]:81/x", 81, "/x"},
        {"ws://user@host:70000/x", 0, ""},
        {"not a url", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const URLInfo info(c.url);
        EXPECT_EQ(info.getPort(), c.port);
        EXPECT_EQ(std::string(info.getRequestTarget().getUtf8()), c.target);
    }
}

}  // namespace
}  // namespace corservices
