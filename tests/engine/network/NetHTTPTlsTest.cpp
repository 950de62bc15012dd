// The HTTP client over TLS against the loopback HTTPS server and the tests' run-time certificate
// authority: the certificate and the name checked before a byte of the request leaves, no fallback
// to plain HTTP, replies that end only where the server ends them, large bodies in memory and
// through a small receive window into a file, redirects that never leave TLS, and a handshake that
// never holds up the game thread.
#include "engine/network/NetHTTP.h"
#include "tests/engine/network/NetHTTPTestFixture.h"
#include "tests/support/client-sdk/LoopbackHttpServer.h"
#include "tests/support/client-sdk/TestPki.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/LoopbackServer.h"
#include "tests/support/engine/TestAuthorityTrust.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using cstest::LoopbackHttpServer;
using cstest::ScriptedResponse;

// Runs NetHTTP with its secure flag set against servers on the loopback interface and judges each
// request by its state, error, body and log text. FetchSecure goes through Client, Setup, Start
// and Pump in one call; tests that need a step in between, such as form data, a file or a counted
// time-out, drive the client themselves. Whether a test certificate is accepted depends on a
// TestAuthorityTrust object, which has to exist before the request starts and last until it ends.
// Cases in a loop share one log, so they note its size first and search from there.
class NetHTTPTlsTest : public NetHTTPTest {
protected:
    // Starts an https request for `query` to the server's port at `host` and pumps it to its end.
    std::unique_ptr<NetHTTP> FetchSecure(uint16_t port, const std::string& host, const std::string& query,
                                         int32_t mode = 0)
    {
        std::unique_ptr<NetHTTP> http = Client();
        http->Setup(host, port, query, mode, true);
        // EXPECT and not ASSERT: gtest's fatal assertions return without a value, so they do not
        // compile in a function that returns one.
        EXPECT_TRUE(http->Start());
        Pump(*http);
        return http;
    }

    // The log written since `from` (a size of the log's text) holds `text`.
    bool LoggedSince(size_t from, const std::string& text)
    {
        // Searching from a saved size keeps a line logged by an earlier case from satisfying a
        // later one.
        return m_system.DebugOutput().Text().find(text, from) != std::string::npos;
    }

    const cstest::TestPki& m_pki = cstest::TestPki::get();
};

// Builds a body whose bytes tell their position. Steps of 7 through 26 letters do not repeat
// within 26 bytes, and each 4096-byte block is shifted one letter further, so pieces swapped by a
// multiple of 26 bytes can still show up. Byte 0 is 'a', byte 1 is 'h', and byte 4096 is 'v' where
// the unshifted pattern would give 'u'.
std::string TlsTestBody(size_t size)
{
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i)
        body[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
    return body;
}

TEST_F(NetHTTPTlsTest, TheCertificateAndTheNameAreCheckedBeforeTheRequestLeaves)
{
    struct Case {
        const char* what;
        const cstest::TestCertificate& certificate;
        // Both the address to connect to and the name the certificate has to carry.
        const char* host;
        bool trustTestAuthority;
        // Empty when the request goes through.
        const char* refusal;
        // The name the client asks the server for (none for an address) when the request goes through.
        const char* serverName;
    };
    // The first and last rows differ only in the trust, so the last shows that the certificate
    // passes because of the test authority and nothing else. The two address rows do the same for
    // the name check: only the certificate changes the outcome.
    const Case cases[] = {
        {"trusted, by name", m_pki.services, "localhost", true, "", "localhost"},
        {"trusted, by address", m_pki.storage, "127.0.0.1", true, "", ""},
        {"issued to another name", m_pki.wrongName, "localhost", true, "hostname mismatch", ""},
        {"an address the certificate does not name", m_pki.services, "127.0.0.1", true, "IP address mismatch", ""},
        {"an unknown authority", m_pki.rogue, "localhost", true, "unable to get local issuer certificate", ""},
        {"expired", m_pki.expired, "localhost", true, "certificate has expired", ""},
        {"the system's authorities alone", m_pki.services, "localhost", false, "unable to get local issuer certificate", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case and declared before the server and the client, so it outlives
        // both and is gone before the next case begins.
        std::optional<testsupport::TestAuthorityTrust> trust;
        if (c.trustTestAuthority)
            trust.emplace();
        LoopbackHttpServer server(c.certificate);
        server.route("/form", {ScriptedResponse::withBody(200, "done")});
        // Two rows expect the very same refusal line for localhost; without this mark the second
        // could pass on the first one's log.
        const size_t logStart = m_system.DebugOutput().Text().size();

        std::unique_ptr<NetHTTP> http = Client();
        http->Setup(c.host, server.port(), "form?x=1", 0, true);
        // The two fields make the request a POST. They are joined as a=1&b=x+y, with the space
        // sent as a plus, which gives the 9 bytes expected as Content-Length below.
        http->AddPostData("a", "1");
        http->AddPostData("b", "x y");
        ASSERT_TRUE(http->Start());
        Pump(*http);

        if (*c.refusal) {
            EXPECT_EQ(http->GetState(), NetHTTP::kStateError);
            EXPECT_EQ(http->GetError(), NetHTTP::kErrorSecureConnection);
            EXPECT_TRUE(LoggedSince(logStart, std::string("TLS handshake with ") + c.host + " failed: the server's certificate was refused: " + c.refusal));
            // The error alone would not show when the client gave up; an empty list shows that the
            // server received no request, form data included.
            EXPECT_TRUE(server.requests().empty());
            continue;
        }
        EXPECT_EQ(http->GetState(), NetHTTP::kStateFinished);
        EXPECT_EQ(Data(*http), "done");
        const std::vector<cstest::ReceivedRequest> requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        const cstest::ReceivedRequest& request = requests[0];
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.target, "/form?x=1");
        EXPECT_EQ(request.header("Host"), c.host);
        EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(request.header("Content-Length"), "9");
        EXPECT_EQ(request.body, "a=1&b=x+y");
        EXPECT_EQ(request.serverName, c.serverName);
    }
}

// A server that answers in plain HTTP is not taken for a TLS one: its reply is refused, not read.
TEST_F(NetHTTPTlsTest, APlainServerIsNeverReadAsASecureOne)
{
    testsupport::TestAuthorityTrust trust;
    // The reply is written without waiting for the client, so plain text arrives where the
    // handshake expects a TLS record. The connection is then held open, so that the failure comes
    // from those bytes and not from a close.
    testsupport::LoopbackServer server([](testsupport::LoopbackServer::Connection& connection) {
        connection.Write("HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nplain");
        connection.AwaitStop();
    });
    std::unique_ptr<NetHTTP> http = FetchSecure(server.Port(), "127.0.0.1", "page");
    EXPECT_EQ(http->GetState(), NetHTTP::kStateError);
    EXPECT_EQ(http->GetError(), NetHTTP::kErrorSecureConnection);
    EXPECT_EQ(http->GetDownloadedData(), nullptr);
    EXPECT_TRUE(Logged("TLS handshake with 127.0.0.1 failed: "));
}

// Start returns before the handshake is done; a server that never answers it ends the request by
// the same time-out as a silent plain one.
TEST_F(NetHTTPTlsTest, TheHandshakeNeverHoldsUpTheCaller)
{
    testsupport::TestAuthorityTrust trust;
    testsupport::LoopbackServer server([](testsupport::LoopbackServer::Connection& connection) {
        // Taking one byte shows that the client has begun to send; from then on the server stays
        // silent with the connection open.
        connection.ReadBytes(1);
        connection.AwaitStop();
    });
    std::unique_ptr<NetHTTP> http = Client();
    http->Setup("127.0.0.1", server.Port(), "slow", 0, true);
    ASSERT_TRUE(http->Start());
    // No update has run yet, so an active state here means that Start came back with the handshake
    // still pending.
    EXPECT_EQ(http->GetState(), NetHTTP::kStateActive);
    uint32_t elapsed = 0;
    // Steps the headless clock by hand instead of using Pump, so the simulated time can be
    // counted. The 60000 ms limit turns a client that never times out into a failed check instead
    // of an endless loop.
    while (http->GetState() == NetHTTP::kStateActive && elapsed < 60000) {
        m_system.Clock().AdvanceMs(1000);
        elapsed += 1000;
        http->Update();
    }
    EXPECT_EQ(http->GetError(), NetHTTP::kErrorTimedOut);
    // The request is still active after the update at 25000 ms and ends in the one at 26000 ms.
    EXPECT_EQ(elapsed, 26000u);
}

TEST_F(NetHTTPTlsTest, RepliesEndOnlyWhereTheServerEndsThem)
{
    testsupport::TestAuthorityTrust trust;
    struct Case {
        const char* what;
        ScriptedResponse::Framing framing;
        // -1 sends the whole body; 5000 breaks off a quarter of the way through the 20000 bytes.
        long dropAfter;
        int32_t mode;
        int32_t state;
        int32_t error;
    };
    // With UntilClose no length says how much is due, so TLS's close notice is the only thing that
    // tells a finished reply from a cut one. The last two rows differ in just that.
    const Case cases[] = {
        {"whole, by its length", ScriptedResponse::Framing::ContentLength, -1, 0, NetHTTP::kStateFinished, NetHTTP::kErrorNone},
        {"cut short of its length", ScriptedResponse::Framing::ContentLength, 5000, 0, NetHTTP::kStateError, NetHTTP::kErrorConnection},
        {"ended by the server's close notice", ScriptedResponse::Framing::UntilClose, -1, 1, NetHTTP::kStateFinished, NetHTTP::kErrorNone},
        {"cut without the close notice", ScriptedResponse::Framing::UntilClose, 5000, 1, NetHTTP::kStateError, NetHTTP::kErrorConnection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackHttpServer server(m_pki.services);
        ScriptedResponse reply = ScriptedResponse::withBody(200, TlsTestBody(20000));
        reply.framing = c.framing;
        reply.dropAfterBodyBytes = c.dropAfter;
        server.route("/body", {reply});
        const size_t logStart = m_system.DebugOutput().Text().size();
        std::unique_ptr<NetHTTP> http = FetchSecure(server.port(), "localhost", "body", c.mode);
        EXPECT_EQ(http->GetState(), c.state);
        EXPECT_EQ(http->GetError(), c.error);
        if (c.error != NetHTTP::kErrorNone) {
            // The 5000 bytes that did arrive are not handed out as if they were a reply.
            EXPECT_EQ(http->GetDownloadedData(), nullptr);
            EXPECT_TRUE(LoggedSince(logStart, "TLS connection to localhost broke off: the server closed the connection without ending TLS"));
        }
    }
}

TEST_F(NetHTTPTlsTest, LargeBodiesArriveWholeInMemoryAndThroughASmallWindowIntoAFile)
{
    testsupport::TestAuthorityTrust trust;
    const std::string body = TlsTestBody(1 << 20);
    LoopbackHttpServer server(m_pki.services);
    ScriptedResponse reply = ScriptedResponse::withBody(200, body);
    // The 1048576 bytes do not divide evenly: ten pieces of 100000 leave 48576. A full piece is
    // also larger than the 64 KiB the second client allows itself.
    reply.pieceSize = 100000;
    server.route("/large", {reply});

    std::unique_ptr<NetHTTP> inMemory = FetchSecure(server.port(), "localhost", "large");
    EXPECT_EQ(inMemory->GetState(), NetHTTP::kStateFinished);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two bodies of a megabyte each.
    EXPECT_TRUE(Data(*inMemory) == body);

    // At most 64 KiB of reply (and 64 KiB of header room) wait in the receive buffer at a time.
    const std::string path = m_save.File("large.bin");
    std::unique_ptr<NetHTTP> toFile = Client();
    // A sixteenth of the body, so the request can finish only if bytes leave the buffer for the
    // file while the rest is still arriving.
    toFile->SetMaxReplyBytes(64 << 10);
    toFile->Setup("localhost", server.port(), "large", 0, true);
    ASSERT_TRUE(toFile->Start());
    // Has to come before Pump, which does not return until the request has ended.
    ASSERT_TRUE(toFile->SetFileOutput(path));
    Pump(*toFile);
    EXPECT_EQ(toFile->GetState(), NetHTTP::kStateFinished);
    EXPECT_EQ(toFile->GetDownloadedBytes(), static_cast<int32_t>(body.size()));
    // Read while the client still exists, so the file has to be complete once the state is
    // finished, not just after the client is destroyed.
    EXPECT_TRUE(testsupport::ReadText(path) == body);
}

TEST_F(NetHTTPTlsTest, RedirectsNeverLeaveTls)
{
    testsupport::TestAuthorityTrust trust;
    LoopbackHttpServer secureTarget(m_pki.services);
    secureTarget.route("/moved", {ScriptedResponse::withBody(200, "secure body")});
    // Built without a certificate, this server speaks plain HTTP.
    LoopbackHttpServer plainTarget;
    plainTarget.route("/moved", {ScriptedResponse::withBody(200, "plain body")});
    const auto redirectTo = [](const std::string& location) {
        ScriptedResponse reply = ScriptedResponse::withBody(302, "");
        reply.headers = {{"Location", location}};
        return reply;
    };
    const std::string secureLocation = "https://localhost:" + std::to_string(secureTarget.port()) + "/moved";
    const std::string plainLocation = "http://127.0.0.1:" + std::to_string(plainTarget.port()) + "/moved";

    struct Case {
        const char* what;
        bool fromSecure;
        std::string location;
        int32_t error;
        const char* body;
    };
    const Case cases[] = {
        {"https to https", true, secureLocation, NetHTTP::kErrorNone, "secure body"},
        {"http to https", false, secureLocation, NetHTTP::kErrorNone, "secure body"},
        {"https to http", true, plainLocation, NetHTTP::kErrorRedirect, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Held in an optional because the constructor decides between TLS and plain HTTP, and the
        // case is known only at run time.
        std::optional<LoopbackHttpServer> from;
        if (c.fromSecure)
            from.emplace(m_pki.services);
        else
            from.emplace();
        from->route("/start", {redirectTo(c.location)});
        std::unique_ptr<NetHTTP> http = Client();
        http->Setup(c.fromSecure ? "localhost" : "127.0.0.1", from->port(), "start", 0, c.fromSecure);
        ASSERT_TRUE(http->Start());
        Pump(*http);
        EXPECT_EQ(http->GetError(), c.error);
        EXPECT_EQ(Data(*http), c.body);
    }
    // Two of the three cases lead here, one from https and one from http.
    EXPECT_EQ(secureTarget.requestsOf("GET", "/moved").size(), 2u);
    // The refused redirect is not even tried: the plain server receives no request, rather than
    // one whose reply is thrown away.
    EXPECT_TRUE(plainTarget.requests().empty());
    EXPECT_TRUE(Logged("Not following the HTTP redirect from https to plain http: " + plainLocation));
}

}  // namespace
