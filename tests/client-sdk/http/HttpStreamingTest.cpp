// Streamed transfers against a real server: a host that lends 8 KiB buffers as the transfer asks for them, the
// order of the notifications, the bytes on both sides, and the downloads the stream refuses.
#include "corservices/core/http/HttpErrors.h"
#include "tests/client-sdk/http/HttpTestSupport.h"
#include "tests/support/client-sdk/LoopbackHttpServer.h"
#include "tests/support/client-sdk/ResultWaits.h"

#include <corservices/core/http/HttpStreamContext.h>
#include <corservices/core/http/HttpStreamGet.h>
#include <corservices/core/http/HttpStreamPut.h>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::completes;
using cstest::LoopbackHttpServer;
using cstest::quickRetries;
using cstest::ScriptedResponse;
using Code = HttpStreamNotification::Code;

constexpr unsigned kPieceSize = 8192;

// The i / 251 term keeps the pattern from repeating every 256 bytes. Without it each 8 KiB piece
// would start alike and swapped buffers would go unnoticed; with it byte 0 is 0 and byte 8192 is
// 32. The bytes depend on i alone, so a second call gives the same payload to compare with.
std::string payload(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// The host's side of a download, as the whole-payload job drives it: a new 8 KiB buffer for each request, the
// bytes of each buffer handed back appended, every notification remembered.
class DownloadingHost {
public:
    // Runs on the test's thread and returns as soon as nothing is queued, so it has to be called
    // again and again while the transfer runs: a transfer that has asked for a buffer gets none
    // until the next poll.
    void poll(HttpStreamContext& stream)
    {
        for (Code code = stream.popNotification(); code != HttpStreamNotification::None; code = stream.popNotification()) {
            codes.push_back(code);
            if (code == HttpStreamNotification::BufferWanted) {
                m_buffers.push_back(std::make_unique<unsigned char[]>(kPieceSize));
                stream.pushBuffer(HttpBuffer(m_buffers.back().get(), kPieceSize));
            } else if (code == HttpStreamNotification::BufferReturned) {
                // Each BufferReturned stands for one buffer to pop. Its size is the number of
                // bytes written, not kPieceSize, so a buffer that comes back unused adds nothing
                // to received but still counts in returned.
                const HttpBuffer buffer = stream.popBuffer();
                received.append(reinterpret_cast<const char*>(buffer.getData()), buffer.getSize());
                ++returned;
            }
        }
    }

    std::vector<Code> codes;
    std::string received;
    std::size_t returned = 0;

private:
    // The stream gets raw pointers into these arrays, so they are kept until the host itself goes,
    // even after they are handed back. Growing the deque moves no array.
    std::deque<std::unique_ptr<unsigned char[]>> m_buffers;
};

// The poll after the loop is needed: the last BufferReturned and RequestRemoved may be queued
// between the previous poll and the moment the result completes.
void driveUntilDone(const AsyncResultBase& result, HttpStreamContext& stream, DownloadingHost& host)
{
    while (!result.wait(1))
        host.poll(stream);
    host.poll(stream);
}

class HttpStreamingTest : public ::testing::Test {
protected:
    cstest::HttpLibrary m_library;
    LoopbackHttpServer m_server;
};

TEST_F(HttpStreamingTest, ADownloadGoesThroughTheHostsBuffersInOrder)
{
    const std::string body = payload(20000);
    ScriptedResponse response = ScriptedResponse::withBody(200, body);
    // Pieces of 5000 bytes do not line up with buffers of 8192: the second piece, bytes 5000 to
    // 9999, fills the last 3192 bytes of the first buffer and the first 1808 of the next.
    response.pieceSize = 5000;
    response.pauseBetweenPieces = std::chrono::milliseconds(5);
    m_server.route("/blob", {response});
    HttpStreamContext stream;
    DownloadingHost host;
    AsyncResult<HttpResponse> result = m_library.send(HttpStreamGet(m_server.url("/blob").c_str(), stream));
    driveUntilDone(result, stream, host);
    ASSERT_TRUE(result.hasSucceeded()) << result.getError().m_code;
    EXPECT_EQ(result.getResult().getStatusCode(), 200u);
    EXPECT_EQ(result.getResult().getBodySize(), 0u) << "the body went to the host, not into memory";
    EXPECT_EQ(stream.getContentLength(), 20000u);
    EXPECT_EQ(host.received, body);
    // Stops the test here if too little arrived, as front() and back() need a list that is not
    // empty.
    ASSERT_GE(host.codes.size(), 3u);
    EXPECT_EQ(host.codes.front(), HttpStreamNotification::StatusReceived);
    EXPECT_EQ(host.codes.back(), HttpStreamNotification::RequestRemoved);
    // Each buffer asked for comes back: three of 8 KiB for 20000 bytes, the last one partly filled.
    const auto count = [&](Code code) { return std::count(host.codes.begin(), host.codes.end(), code); };
    EXPECT_EQ(count(HttpStreamNotification::BufferWanted), 3);
    EXPECT_EQ(count(HttpStreamNotification::BufferReturned), 3);
}

TEST_F(HttpStreamingTest, AnUploadSendsExactlyItsContentLengthFromTheHostsPieces)
{
    m_server.route("/upload", {ScriptedResponse::withBody(200, "stored")});
    // The empty upload must not ask for a buffer at all. An ask would make the host lend a piece
    // of 0 bytes, which comes straight back and would leave a 0 in sentSizes.
    for (const std::size_t size : {std::size_t(20000), std::size_t(0)}) {
        const std::string body = payload(size);
        HttpStreamContext stream;
        AsyncResult<HttpResponse> result =
            m_library.send(HttpStreamPut(m_server.url("/upload").c_str(), static_cast<std::uint32_t>(size), HttpHeader(), stream));
        std::size_t handedOver = 0;
        std::vector<unsigned> sentSizes;
        std::vector<Code> codes;
        const auto poll = [&] {
            for (Code code = stream.popNotification(); code != HttpStreamNotification::None; code = stream.popNotification()) {
                codes.push_back(code);
                if (code == HttpStreamNotification::BufferWanted) {
                    // For 20000 bytes the pieces are 8192, 8192 and 20000 - 16384 = 3616.
                    const std::size_t piece = std::min<std::size_t>(kPieceSize, size - handedOver);
                    // The pieces point into body itself, without a copy, so body has to outlive
                    // the request. HttpBuffer takes a mutable pointer, but body is const: an
                    // upload may only read through it.
                    stream.pushBuffer(HttpBuffer(reinterpret_cast<unsigned char*>(const_cast<char*>(body.data())) + handedOver,
                                                 static_cast<unsigned>(piece)));
                    handedOver += piece;
                } else if (code == HttpStreamNotification::BufferReturned) {
                    sentSizes.push_back(stream.popBuffer().getSize());
                }
            }
        };
        while (!result.wait(1))
            poll();
        poll();
        ASSERT_TRUE(result.hasSucceeded()) << size << " " << result.getError().m_code;
        // Both sizes go to the same route, so the latest request is the one just completed.
        const cstest::ReceivedRequest received = m_server.requests().back();
        EXPECT_EQ(received.method, "PUT");
        EXPECT_EQ(received.header("Content-Length"), std::to_string(size));
        EXPECT_EQ(received.body, body);
        EXPECT_EQ(codes.back(), HttpStreamNotification::RequestRemoved);
        const std::vector<unsigned> expectedSizes =
            size == 0 ? std::vector<unsigned>{} : std::vector<unsigned>{8192, 8192, 3616};
        EXPECT_EQ(sentSizes, expectedSizes);
    }
}

TEST_F(HttpStreamingTest, ADownloadWithoutAnnouncedLengthIsRefusedBeforeAnyByteReachesTheHost)
{
    ScriptedResponse chunked = ScriptedResponse::withBody(200, payload(3000));
    chunked.framing = ScriptedResponse::Framing::Chunked;
    ScriptedResponse untilClose = ScriptedResponse::withBody(200, payload(3000));
    untilClose.framing = ScriptedResponse::Framing::UntilClose;
    m_server.route("/chunked", {chunked});
    m_server.route("/until-close", {untilClose});
    for (const char* path : {"/chunked", "/until-close"}) {
        SCOPED_TRACE(path);
        HttpStreamContext stream;
        DownloadingHost host;
        // The host lends before being asked: still nothing may be written into it.
        unsigned char early[kPieceSize];
        // This loan does not come from poll, so host learns of it only when it is handed back.
        stream.pushBuffer(HttpBuffer(early, kPieceSize));
        // Two retries are allowed, so the single hit shows that the refusal itself ends the
        // request and not a used-up count.
        AsyncResult<HttpResponse> result = m_library.send(HttpStreamGet(m_server.url(path).c_str(), stream), quickRetries(2));
        driveUntilDone(result, stream, host);
        EXPECT_TRUE(result.hasFailed());
        EXPECT_EQ(result.getError().m_code, HttpErrors::STREAM_REFUSED);
        EXPECT_EQ(m_server.hits(path), 1u) << "a refused stream is not retried";
        EXPECT_TRUE(host.received.empty());
        // The one return is the early buffer. Had the transfer asked for another, poll would have
        // lent it and its return would make this 2.
        EXPECT_EQ(host.returned, 1u);
        EXPECT_EQ(host.codes.back(), HttpStreamNotification::RequestRemoved);
    }
}

TEST_F(HttpStreamingTest, AnErrorReplyOfADownloadIsKeptAsTheReplyAndNotStreamed)
{
    m_server.route("/missing", {ScriptedResponse::withBody(404, "<Error>NoSuchKey</Error>")});
    HttpStreamContext stream;
    DownloadingHost host;
    AsyncResult<HttpResponse> result = m_library.send(HttpStreamGet(m_server.url("/missing").c_str(), stream));
    driveUntilDone(result, stream, host);
    // A 404 is still a reply, so the result succeeds and the caller has to look at the status.
    ASSERT_TRUE(result.hasSucceeded());
    EXPECT_EQ(result.getResult().getStatusCode(), 404u);
    EXPECT_EQ(result.getResult().getBodyAsString(), String("<Error>NoSuchKey</Error>"));
    // Neither StatusReceived nor BufferWanted is queued for an error reply, so a host that waits
    // for one of them must also watch for RequestRemoved.
    EXPECT_EQ(host.codes, std::vector<Code>{HttpStreamNotification::RequestRemoved});
}

TEST_F(HttpStreamingTest, CancellingAStreamHandsBackEveryBufferItHeld)
{
    // 100 pieces with 20 ms between them take about two seconds, which leaves the cancel time to
    // land in the middle of the body.
    ScriptedResponse slow = ScriptedResponse::withBody(200, payload(100000));
    slow.pieceSize = 1000;
    slow.pauseBetweenPieces = std::chrono::milliseconds(20);
    m_server.route("/slow", {slow});
    HttpStreamContext stream;
    DownloadingHost host;
    AsyncResult<HttpResponse> result = m_library.send(HttpStreamGet(m_server.url("/slow").c_str(), stream));
    // StatusReceived comes first and BufferWanted second, and poll answers the latter at once.
    // When the loop ends, a buffer is out on loan.
    while (host.codes.size() < 2)
        host.poll(stream);
    result.cancel();
    EXPECT_EQ(result.getError().m_code, Errors::CANCELED);
    // The result reads as canceled at once, while the transfer may still hold buffers.
    // RequestRemoved marks the end of its use of them, so the loop waits for that and not for the
    // result.
    const auto deadline = std::chrono::steady_clock::now() + cstest::kWaitDeadline;
    while ((host.codes.empty() || host.codes.back() != HttpStreamNotification::RequestRemoved) &&
           std::chrono::steady_clock::now() < deadline)
        host.poll(stream);
    ASSERT_EQ(host.codes.back(), HttpStreamNotification::RequestRemoved);
    // poll lends exactly one buffer for each BufferWanted, so this count is the number of buffers
    // lent, including one pushed after the cancel.
    const auto wanted = std::count(host.codes.begin(), host.codes.end(), HttpStreamNotification::BufferWanted);
    EXPECT_EQ(static_cast<std::size_t>(wanted), host.returned) << "every buffer lent came back";
    EXPECT_LT(host.received.size(), 100000u);
    // How much arrived before the cancel varies from run to run, so the check is that the bytes
    // handed back are an unbroken start of the payload.
    EXPECT_EQ(host.received, payload(100000).substr(0, host.received.size()));
}

}  // namespace
}  // namespace corservices
