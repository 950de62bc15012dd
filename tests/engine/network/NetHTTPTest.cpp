// The HTTP client against plain loopback servers: the request it sends, replies that end by length,
// by end marker or by closing, redirects, failures (404, 5xx, bad lengths, too large, refused
// addresses), replies into files, and the time-outs for silence, a slow trickle and a reply cut
// short. Reply checks run on a tick source that makes every update a check; the time-outs run on
// the headless system clock, moved by hand.
#include "engine/network/NetHTTP.h"
#include "tests/engine/network/NetHTTPTestFixture.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/FileSizeLimit.h"
#include "tests/support/engine/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

using testsupport::LoopbackServer;

namespace {

// Each header passed in must bring its own line end; the blank line that closes the header is
// added here. With no headers the status line is followed directly by that blank line.
std::string Reply(const std::string& status, const std::string& headers, const std::string& body)
{
    return "HTTP/1.0 " + status + "\r\n" + headers + "\r\n" + body;
}

// The length is taken from the body, so "ok" is announced as 2 bytes and the reply can end without
// an end marker or a closed connection.
std::string WithLength(const std::string& body)
{
    return Reply("200 OK", "Content-Length: " + std::to_string(body.size()) + "\r\n", body);
}

// Every request is checked twice: the header as built for a named host, and then the complete
// request as the server received it over loopback.
TEST_F(NetHTTPTest, TheRequestCarriesItsQueryHostAndFormBody)
{
    // One scripted reply serves all the cases, since only the requests matter here.
    LoopbackServer server(LoopbackServer::Replying({WithLength("ok")}));
    struct Case {
        const char* query;
        std::vector<std::pair<std::string, std::string>> post;
        const char* expected;
    };
    // The query is put after a slash of its own, which is why "/twice" starts with two. Spaces
    // become plus signs, and line ends are escaped so that a query cannot add a header line. Form
    // fields are encoded and joined, "n=x+%26y&m=z" being 12 bytes. A field with an empty name
    // turns the request into a PUT whose body is its value unencoded, and the other field is
    // dropped.
    const Case cases[] = {
        {"a b/c", {}, "GET /a+b/c HTTP/1.0\r\nAccept: */*\r\nHost: example.test\r\n\r\n"},
        {"/twice", {}, "GET //twice HTTP/1.0\r\nAccept: */*\r\nHost: example.test\r\n\r\n"},
        {"x\r\nX-Injected: 1", {}, "GET /x%0D%0AX-Injected:+1 HTTP/1.0\r\nAccept: */*\r\nHost: example.test\r\n\r\n"},
        {"form",
         {{"n", "x &y"}, {"m", "z"}},
         "POST /form HTTP/1.0\r\nAccept: */*\r\nHost: example.test\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: 12\r\n\r\nn=x+%26y&m=z"},
        {"put",
         {{"n", "ignored"}, {"", "raw data&="}},
         "PUT /put HTTP/1.0\r\nAccept: */*\r\nHost: example.test\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: 10\r\n\r\nraw data&="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        std::unique_ptr<NetHTTP> http = Client();
        http->Setup("example.test", server.Port(), c.query, 0);
        for (const auto& [name, value] : c.post)
            http->AddPostData(name, value.c_str());
        // Both sides are cut after the blank line (the 4 is its two line ends), because the
        // expected text also holds the body, which is not part of the header.
        EXPECT_EQ(http->BuildRequestHeader().substr(0, http->BuildRequestHeader().find("\r\n\r\n") + 4),
                  std::string(c.expected).substr(0, std::string(c.expected).find("\r\n\r\n") + 4));
        // The host the request names is sent as it is; the connection itself goes to loopback.
        http->Setup("127.0.0.1", server.Port(), c.query, 0);
        ASSERT_TRUE(http->Start());
        Pump(*http);
        EXPECT_EQ(http->GetState(), NetHTTP::kStateFinished);
        std::string expected = c.expected;
        // Only the host differs between the two setups. The 12 is the length of "example.test",
        // and the first match is the Host line.
        const size_t host = expected.find("example.test");
        expected.replace(host, 12, "127.0.0.1");
        EXPECT_EQ(server.Requests().back(), expected);
    }
}

// A body ends at its announced length, at the end marker or when the connection closes. Each case
// has its own server, so no reply can be affected by the one before.
TEST_F(NetHTTPTest, RepliesEndByLengthByMarkerOrByClosingAndDeliverTheirBody)
{
    struct Case {
        const char* what;
        std::string reply;
        int32_t mode;
        int32_t state;
        int32_t error;
        std::string body;
    };
    const std::string marker = NetHTTP::kEndMarker;
    // Bytes beyond the length or after the marker are dropped. The lower-case header is not
    // recognized: its length of 2 would give "he", but the whole "hello" up to the marker arrives.
    // An extra carriage return and bare line feeds are accepted. A 403 is delivered like any other
    // reply, while 404 and 5xx end in an error without a body. A length that is negative or too
    // large is a bad reply, and a marker with no header before it counts as a connection error.
    const Case cases[] = {
        {"length", WithLength("hello"), 0, NetHTTP::kStateFinished, 0, "hello"},
        {"more than the length", Reply("200 OK", "Content-Length: 5\r\n", "hello and more"), 0, NetHTTP::kStateFinished, 0, "hello"},
        {"end marker", Reply("200 OK", "", "hello" + marker), 0, NetHTTP::kStateFinished, 0, "hello"},
        {"bytes after the marker", Reply("200 OK", "", "hello" + marker + "\r\n"), 0, NetHTTP::kStateFinished, 0, "hello"},
        {"length in lower case", Reply("200 OK", "content-length: 2\r\n", "hello" + marker), 0, NetHTTP::kStateFinished, 0, "hello"},
        {"extra carriage return", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\r\n\r\nok", 0, NetHTTP::kStateFinished, 0, "ok"},
        {"bare line ends", "HTTP/1.0 200 OK\nContent-Length: 2\n\nok", 0, NetHTTP::kStateFinished, 0, "ok"},
        {"header only, closed", Reply("200 OK", "X: y\r\n", ""), 1, NetHTTP::kStateFinished, 0, ""},
        {"403 is a reply", Reply("403 Forbidden", "Content-Length: 2\r\n", "no"), 0, NetHTTP::kStateFinished, 0, "no"},
        {"not found", Reply("404 Not Found", "Content-Length: 2\r\n", "no"), 0, NetHTTP::kStateError, NetHTTP::kErrorNotFound, ""},
        {"server error", Reply("500 Internal Server Error", "Content-Length: 4\r\n", "oops"), 0, NetHTTP::kStateError, NetHTTP::kErrorServer, ""},
        {"unavailable", Reply("503 Service Unavailable", "", "later" + marker), 0, NetHTTP::kStateError, NetHTTP::kErrorServer, ""},
        {"negative length", Reply("200 OK", "Content-Length: -5\r\n", "hello"), 0, NetHTTP::kStateError, NetHTTP::kErrorBadReply, ""},
        {"length beyond the limit", Reply("200 OK", "Content-Length: 999999999\r\n", "x"), 0, NetHTTP::kStateError, NetHTTP::kErrorBadReply, ""},
        {"marker before any header", "garbage" + marker, 0, NetHTTP::kStateError, NetHTTP::kErrorConnection, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server(LoopbackServer::Replying({c.reply}));
        std::unique_ptr<NetHTTP> http = Fetch(server, "page", c.mode);
        EXPECT_EQ(http->GetState(), c.state);
        EXPECT_EQ(http->GetError(), c.error);
        EXPECT_EQ(Data(*http), c.body);
        if (c.state == NetHTTP::kStateFinished) {
            ASSERT_NE(http->GetDownloadedData(), nullptr);
            // One zero byte follows the body, so text can be read as a C string. It is not counted
            // in the body's length.
            EXPECT_EQ(http->GetDownloadedData()[c.body.size()], 0);
        }
    }
}

// Where a redirect leads depends on the Location text, and the connection count of the target
// shows whether it was really contacted.
TEST_F(NetHTTPTest, RedirectsAreFollowedToHttpAddressesAndOtherSchemesAreRefused)
{
    LoopbackServer target(LoopbackServer::Replying({WithLength("moved here")}));
    const std::string port = std::to_string(target.Port());
    struct Case {
        const char* what;
        std::string location;
        int32_t state;
        int32_t error;
        std::string body;
    };
    // A path without a host is not resolved against the first server and fails to connect. The
    // second space after "Location:" leaves the target empty, so that reply is not treated as a
    // redirect and its own body, "see", is delivered. A scheme other than http is refused with an
    // error of its own.
    const Case cases[] = {
        {"absolute", "Location: http://www.localhost:" + port + "/p/q", NetHTTP::kStateFinished, 0, "moved here"},
        {"path only", "Location: /x", NetHTTP::kStateError, NetHTTP::kErrorConnection, ""},
        {"empty target", "Location:  http://localhost:" + port + "/p", NetHTTP::kStateFinished, 0, "see"},
        {"another scheme", "Location: ftp://localhost:" + port + "/file", NetHTTP::kStateError, NetHTTP::kErrorRedirect, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The target server lives through all cases, so its connections are counted per case as a
        // difference.
        const size_t before = target.ConnectionCount();
        LoopbackServer server(LoopbackServer::Replying({Reply("302 Found", c.location + "\r\nContent-Length: 3\r\n", "see")}));
        std::unique_ptr<NetHTTP> http = Fetch(server, "start");
        EXPECT_EQ(http->GetState(), c.state);
        EXPECT_EQ(http->GetError(), c.error);
        EXPECT_EQ(Data(*http), c.body);
        EXPECT_EQ(target.ConnectionCount() - before, c.body == "moved here" ? 1u : 0u);
    }
    EXPECT_EQ(target.Requests().at(0), "GET /p/q HTTP/1.0\r\nAccept: */*\r\nHost: localhost\r\n\r\n");
    EXPECT_TRUE(Logged("Not following the HTTP redirect to ftp://localhost:" + port + "/file"));
}

// The server redirects every request to itself, so only the client's own limit can end the chain.
TEST_F(NetHTTPTest, ARedirectLoopEndsAfterTheLastAllowedRedirect)
{
    std::unique_ptr<LoopbackServer> server;
    // The handler needs the port, which exists only once the server has been built. It therefore
    // captures the pointer by reference and reads it when a request comes in, by which time it has
    // been assigned.
    server = std::make_unique<LoopbackServer>([&](LoopbackServer::Connection& connection) {
        connection.ReadRequest();
        connection.Write(Reply("301 Moved", "Location: http://127.0.0.1:" + std::to_string(server->Port()) + "/again\r\n", ""));
    });
    std::unique_ptr<NetHTTP> http = Fetch(*server, "loop");
    EXPECT_EQ(http->GetState(), NetHTTP::kStateError);
    EXPECT_EQ(http->GetError(), NetHTTP::kErrorRedirect);
    // The first request is not a redirect, so the server sees one connection more than the number
    // of redirects allowed.
    EXPECT_EQ(server->ConnectionCount(), static_cast<size_t>(NetHTTP::kMaxRedirects + 1));
    EXPECT_TRUE(Logged("Too many HTTP redirects"));
}

// The output file is set once, on the first request, and must survive the move to another server.
TEST_F(NetHTTPTest, ARepliesBodyGoesIntoTheOutputFileAcrossRedirects)
{
    const std::string marker = NetHTTP::kEndMarker;
    LoopbackServer target(LoopbackServer::Replying({WithLength("file body"), Reply("200 OK", "", "marked body" + marker)}));
    LoopbackServer redirect(LoopbackServer::Replying(
        {Reply("302 Found", "Location: http://127.0.0.1:" + std::to_string(target.Port()) + "/f\r\n", "")}));
    struct Case {
        const LoopbackServer* server;
        const char* expected;
    };
    // The order matters. The target gives out its replies in turn, so the redirected request gets
    // "file body" and the direct one after it gets "marked body".
    const Case cases[] = {{&redirect, "file body"}, {&target, "marked body"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string path = m_save.File("download.bin");
        std::unique_ptr<NetHTTP> http = Client();
        http->Setup("127.0.0.1", c.server->Port(), "f", 0);
        ASSERT_TRUE(http->Start());
        ASSERT_TRUE(http->SetFileOutput(path));
        Pump(*http);
        EXPECT_EQ(http->GetState(), NetHTTP::kStateFinished);
        // Only body bytes count: 9 for "file body" and 11 for "marked body", without the end
        // marker.
        EXPECT_EQ(http->GetDownloadedBytes(), static_cast<int32_t>(std::strlen(c.expected)));
        // A body written to a file is not kept in memory as well.
        EXPECT_EQ(http->GetDownloadedData(), nullptr);
        EXPECT_EQ(testsupport::ReadText(path), c.expected);
    }

    // A file that cannot be opened ends the request; an unfinished one is written beside the target
    // and deleted by Reset.
    std::unique_ptr<NetHTTP> http = Client();
    http->Setup("127.0.0.1", target.Port(), "f", 0);
    ASSERT_TRUE(http->Start());
    // The folder does not exist, so the file cannot be opened, and the running request turns into
    // an error at once without an Update.
    EXPECT_FALSE(http->SetFileOutput(m_save.File("missing/folder/file")));
    EXPECT_EQ(http->GetError(), NetHTTP::kErrorOutputFile);
    EXPECT_EQ(http->GetState(), NetHTTP::kStateError);
    // After a reset the same client can be set up and started again.
    http->Reset(true);
    http->Setup("127.0.0.1", target.Port(), "f", 0);
    ASSERT_TRUE(http->Start());
    const std::filesystem::path folder = m_save.Path() / "partial";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(http->SetFileOutput((folder / "partial.bin").string()));
    EXPECT_FALSE(std::filesystem::exists(folder / "partial.bin"));
    // The one file in the folder is the temporary one, since the target's name was just shown not
    // to exist.
    EXPECT_EQ(FilesIn(folder), 1u);
    http->Reset(true);
    EXPECT_EQ(FilesIn(folder), 0u);
    EXPECT_EQ(http->GetState(), NetHTTP::kStateIdle);
}

// A download into an existing file must leave the old content in place until the new one is
// complete. Each case starts with a file holding "old" and ends the download in a different way.
TEST_F(NetHTTPTest, ADownloadReplacesTheFileOnlyOnceItIsCompleteAndOnDisk)
{
    struct Case {
        const char* what;
        std::string reply;
        int32_t error;
        // The largest file the process may write (0 for no limit): a disk that fills up.
        rlim_t fileSizeLimit;
    };
    const Case cases[] = {
        {"not found", Reply("404 Not Found", "Content-Length: 4\r\n", "gone"), NetHTTP::kErrorNotFound, 0},
        {"server error", Reply("503 Busy", "Content-Length: 4\r\n", "busy"), NetHTTP::kErrorServer, 0},
        {"cut short", Reply("200 OK", "Content-Length: 100\r\n", "only part"), NetHTTP::kErrorTimedOut, 0},
        {"disk full", WithLength(std::string(1000, 'n')), NetHTTP::kErrorOutputFile, 100},
        {"complete", WithLength("new copy"), NetHTTP::kErrorNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder per case lets the file count at the end cover this case alone.
        const std::filesystem::path folder = m_save.Path() / c.what;
        std::filesystem::create_directories(folder);
        const std::string target = (folder / "cached.bin").string();
        testsupport::WriteBytes(target, {'o', 'l', 'd'});
        LoopbackServer server(LoopbackServer::Replying({c.reply}));
        std::unique_ptr<NetHTTP> http = Client();
        http->Setup("127.0.0.1", server.Port(), "f", 0);
        ASSERT_TRUE(http->Start());
        ASSERT_TRUE(http->SetFileOutput(target));
        {
            // The limit applies to the whole process, so it is held only while the download runs
            // and is lifted before the files are read and the next case writes its own. With 100
            // bytes allowed, the 1000-byte body cannot be written completely.
            const testsupport::FileSizeLimit limit(c.fileSizeLimit);
            EXPECT_EQ(limit.Set(), c.fileSizeLimit != 0);
            EXPECT_TRUE(testsupport::WaitInRealTime(
                [&] {
                    http->Update();
                    // The manual clock moves only for the reply that is cut short. In the other
                    // cases it stands still, so a slow machine cannot turn them into time-outs.
                    if (c.error == NetHTTP::kErrorTimedOut)
                        m_system.Clock().AdvanceMs(1000);
                    return http->GetState() != NetHTTP::kStateActive;
                },
                "the download's end"));
        }
        EXPECT_EQ(http->GetError(), c.error);
        EXPECT_EQ(http->GetState(), c.error == NetHTTP::kErrorNone ? NetHTTP::kStateFinished : NetHTTP::kStateError);
        // Every failure, including one in the middle of writing, must leave the old content
        // readable.
        EXPECT_EQ(testsupport::ReadText(target), c.error == NetHTTP::kErrorNone ? "new copy" : "old");
        // No temporary file is left behind, even before the owner resets the client.
        EXPECT_EQ(FilesIn(folder), 1u);
    }
    EXPECT_TRUE(Logged("Could not save the download to"));
}

TEST_F(NetHTTPTest, AConnectionThatFailsEndsTheRequestAtOnce)
{
    // The server exists just long enough to obtain a port. Once its block ends nothing listens
    // there, so connecting is refused.
    int port = 0;
    {
        LoopbackServer closed([](LoopbackServer::Connection&) {});
        port = closed.Port();
    }
    std::unique_ptr<NetHTTP> http = Client();
    http->Setup("127.0.0.1", port, "x", 0);
    // The refusal is reported by Start itself, and the error state is set without any Update.
    EXPECT_FALSE(http->Start());
    EXPECT_EQ(http->GetState(), NetHTTP::kStateError);
    EXPECT_EQ(http->GetError(), NetHTTP::kErrorConnection);
}

// All three cases must end at the same manual time, 26 steps of 1000 ms. In particular, bytes that
// keep trickling in do not postpone the time-out.
TEST_F(NetHTTPTest, SilenceACutShortReplyAndASlowTrickleAllTimeOut)
{
    enum class Kind { kSilent, kCutShort, kTrickle };
    struct Case {
        const char* what;
        Kind kind;
        // Manual milliseconds after which the client gives up, within one step of 1000 ms.
        uint32_t endsAfter;
    };
    const Case cases[] = {
        {"silent", Kind::kSilent, 26000},
        {"cut short", Kind::kCutShort, 26000},
        {"a byte a second", Kind::kTrickle, 26000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The server's side runs in step with the test: AwaitStep holds it until the test calls
        // Step, and its false result ends the loop. The silent case takes its steps without
        // writing anything.
        LoopbackServer server([&](LoopbackServer::Connection& connection) {
            connection.ReadRequest();
            if (c.kind == Kind::kCutShort) {
                // The connection is dropped after 9 of the 100 announced bytes. The client must
                // still not take this for a complete reply.
                connection.Write(Reply("200 OK", "Content-Length: 100\r\n", "only part"));
                return;
            }
            // This header is 41 bytes long, and at one byte a step no more than 26 are sent before
            // the client gives up, so the trickle never even completes the header.
            const std::string header = Reply("200 OK", "Content-Length: 1000\r\n", "");
            for (size_t i = 0; connection.AwaitStep(); ++i) {
                if (c.kind == Kind::kTrickle)
                    connection.Write(std::string(1, header[i % header.size()]));
            }
        });
        std::unique_ptr<NetHTTP> http = Client();
        http->Setup("127.0.0.1", server.Port(), "slow", 0);
        ASSERT_TRUE(http->Start());
        // The cut-short part arrives once, in real time: its arrival must not fall between the
        // client's idle seconds, or they would count from it.
        if (c.kind == Kind::kCutShort) {
            ASSERT_TRUE(testsupport::WaitInRealTime(
                [&] {
                    http->Update();
                    return !http->GetHeader().empty();
                },
                "the cut-short reply's header"));
        }
        uint32_t elapsed = 0;
        // The upper bound makes a client that never gives up fail the checks below instead of
        // hanging the test.
        while (http->GetState() == NetHTTP::kStateActive && elapsed < 120000) {
            if (c.kind != Kind::kCutShort) {
                // The server moves before the clock does, so a trickled byte is sent within the
                // same second that is about to pass.
                ASSERT_TRUE(server.Step());
            }
            m_system.Clock().AdvanceMs(1000);
            elapsed += 1000;
            http->Update();
        }
        EXPECT_EQ(http->GetState(), NetHTTP::kStateError);
        EXPECT_EQ(http->GetError(), NetHTTP::kErrorTimedOut);
        EXPECT_EQ(elapsed, c.endsAfter);
    }
}

// The header line goes on past the size limit with no blank line to end it.
TEST_F(NetHTTPTest, AReplyWithoutAnEndToItsHeaderIsRefused)
{
    LoopbackServer server([](LoopbackServer::Connection& connection) {
        connection.ReadRequest();
        connection.Write("HTTP/1.0 200 OK\r\nX: " + std::string(NetHTTP::kMaxHeaderBytes, 'x'));
        // The connection is kept open, so the refusal comes from the size of the header and not
        // from a closed connection.
        connection.AwaitStop();
    });
    std::unique_ptr<NetHTTP> http = Fetch(server, "big");
    EXPECT_EQ(http->GetState(), NetHTTP::kStateError);
    EXPECT_EQ(http->GetError(), NetHTTP::kErrorBadReply);
}

// The client is built here with a tick source the test controls, so that it can be shown to leave
// an arrived reply alone until the interval is over.
TEST_F(NetHTTPTest, TheReplyIsExaminedOnlyOnceTheCheckIntervalHasPassed)
{
    LoopbackServer server([](LoopbackServer::Connection& connection) {
        connection.ReadRequest();
        connection.AwaitStep();
        connection.Write(WithLength("late"));
    });
    uint32_t ticks = 1;
    NetHTTP http([&] { return ticks; });
    http.Setup("127.0.0.1", server.Port(), "", 0);
    ASSERT_TRUE(http.Start());
    http.Update();
    ASSERT_TRUE(server.Step());
    // Counted from tick 1, these are 0, 199 and 333 ticks, all too few for a new check.
    for (uint32_t now : {1u, 200u, 334u}) {
        ticks = now;
        // The sleeps give the reply real time to arrive over loopback, so the client stays active
        // because of the interval and not because data is missing.
        for (int i = 0; i < 20; ++i) {
            http.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(http.GetState(), NetHTTP::kStateActive) << now;
    }
    // At 334 ticks after the first check a single update is enough to examine and finish the
    // reply.
    ticks = 335;
    http.Update();
    EXPECT_EQ(http.GetState(), NetHTTP::kStateFinished);
    EXPECT_EQ(http.GetDownloadedBytes(), 4);
}

// The limit has to hold for a reply that grows without announcing its size as well as for one that
// declares too much in its header.
TEST_F(NetHTTPTest, AReplyThatNeverEndsIsCutOffAtTheSizeLimit)
{
    constexpr size_t kLimit = 1 << 20;
    LoopbackServer server([](LoopbackServer::Connection& connection) {
        connection.ReadRequest();
        const std::vector<uint8_t> block(64 << 10, 'x');
        connection.Write(Reply("200 OK", "", ""));
        // With neither a length nor a marker, nothing but the limit can stop the client. The
        // server sends up to a little over twice the limit, and stops earlier once writing fails
        // because the client has closed the connection.
        for (size_t sent = 0; sent <= 2 * kLimit && connection.Write(block); sent += block.size()) {
        }
    });
    std::unique_ptr<NetHTTP> http = Client();
    http->SetMaxReplyBytes(kLimit);
    http->Setup("127.0.0.1", server.Port(), "endless", 0);
    ASSERT_TRUE(http->Start());
    Pump(*http);
    EXPECT_EQ(http->GetState(), NetHTTP::kStateError);
    EXPECT_EQ(http->GetError(), NetHTTP::kErrorBadReply);
    EXPECT_TRUE(Logged("is larger than 1048576 bytes"));
    // What was received before the limit was reached is discarded, not offered as a partial body.
    EXPECT_EQ(http->GetDownloadedData(), nullptr);

    // A length beyond the limit is refused as soon as the header is read.
    LoopbackServer longer(LoopbackServer::Replying({Reply("200 OK", "Content-Length: 1048577\r\n", "x")}));
    std::unique_ptr<NetHTTP> declared = Client();
    declared->SetMaxReplyBytes(kLimit);
    declared->Setup("127.0.0.1", longer.Port(), "long", 0);
    ASSERT_TRUE(declared->Start());
    Pump(*declared);
    EXPECT_EQ(declared->GetError(), NetHTTP::kErrorBadReply);
}

}  // namespace
