// The HTTP component against real loopback servers, with the platform shell answering its
// connection checks as the program's main loop does: the request it sends (GET, POST), the answer
// in memory and into a file, failures (refused, 404, a connection check that keeps answering
// "retry"), and two components at once, one of them slow, neither restarting or posting the
// other's request again.
#include "engine/gui/HTTPComponent.h"

#include "engine/platform/PlatformShell.h"
#include "platform/window/HeadlessWindowSystem.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/LoopbackServer.h"
#include "tests/support/engine/Waits.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using testsupport::LoopbackServer;

namespace {

// Drives HTTP components with hand-run frames while the servers answer from their own threads. A
// test creates a server, adds a Client whose listeners record status, finish and error calls,
// calls Init through its function object and runs frames until a recorded call shows the outcome.
// The component stays initialised until its connection check is answered and only then opens the
// connection, so form fields and the output file are set in the same frame as Init. WithLength
// builds the usual reply, with Content-Length taken from the body.
std::string WithLength(const std::string& body)
{
    return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class HTTPComponentTest : public GuiTest {
protected:
    // Copies share the same logs, because the listeners and the Client hold them together. The
    // http pointer is plain and does not keep the component alive.
    struct Client {
        HTTPComponent* http = nullptr;
        std::shared_ptr<CallLog> status;
        std::shared_ptr<CallLog> finish;
        std::shared_ptr<CallLog> error;
    };

    Client AddClient(const std::string& name)
    {
        Entity* entity = Root()->AddEntity(new Entity(name));
        Client client;
        client.http = entity->AddComponent(NewHTTPComponent());
        client.status = Listen(client.http->GetFunction("OnStatusUpdate"));
        client.finish = Listen(client.http->GetFunction("OnFinish"));
        client.error = Listen(client.http->GetFunction("OnError"));
        return client;
    }
    static void Call(HTTPComponent* http, const char* function, const Variant& a, const Variant& b = {},
                     const Variant& c = {})
    {
        VariantList list = VariantListFromThree(a, b, c);
        http->GetFunction(function)->Call(&list);
    }
    static void Init(const Client& client, const LoopbackServer& server, const std::string& path)
    {
        Call(client.http, "Init", VariantFromString("127.0.0.1"), VariantFromUint32(server.Port()), VariantFromString(path));
    }

    static constexpr uint32_t kFrameMs = 50;

    // One frame of the program: the update (every component's transfer), then the main loop's
    // answers to the platform requests queued in it.
    void Frame()
    {
        // RunUntil hands this clock to RunPacedFramesUntil together with the frame length, so only
        // a frame run by hand advances it here.
        m_system.Clock().AdvanceMs(kFrameMs);
        UpdateWithoutTheSystemClock();
    }
    // The update comes before the drain, so a check queued in this update is answered in the same
    // frame. With m_shellAnswers off, the queue keeps its messages for the test to read.
    void UpdateWithoutTheSystemClock()
    {
        AdvanceMs(kFrameMs);
        m_app->Update();
        if (m_shellAnswers)
            m_shell.DrainOSMessages();
    }
    // Frames until `done`, their time never far ahead of the wall clock, within a minute (Waits.h): the
    // servers run on their own threads, and the component's time-outs must not pass before theirs.
    ::testing::AssertionResult RunUntil(const std::function<bool()>& done, const std::string& what)
    {
        return testsupport::RunPacedFramesUntil(m_system.Clock(), kFrameMs, [this] { UpdateWithoutTheSystemClock(); },
                                                done, what);
    }
    // Either outcome counts, and since the logs are never cleared this stays true from the first
    // result on. Tests that wait for a second result count the calls instead.
    static bool Finished(const Client& client) { return !client.finish->calls.empty() || !client.error->calls.empty(); }

    platform::window::HeadlessWindowSystem m_window;
    PlatformShell m_shell{m_window, {}};
    bool m_shellAnswers = true;
};

TEST_F(HTTPComponentTest, GetsABodyAfterTheConnectionCheck)
{
    LoopbackServer server(LoopbackServer::Replying({WithLength("region=eu")}));
    Client client = AddClient("get");
    // The path has no leading slash and contains a space; the request line below shows the slash
    // added and the space sent as a plus.
    Init(client, server, "profile/?epoch=1 x");
    EXPECT_EQ(client.http->GetState(), HTTPComponent::kStateInitialised);
    // Nothing goes out before the platform has answered the check.
    EXPECT_EQ(server.ConnectionCount(), 0u);
    ASSERT_TRUE(RunUntil([&] { return Finished(client); }, "Finished(client)"));
    ASSERT_EQ(client.finish->calls.size(), 1u);
    EXPECT_TRUE(client.error->calls.empty());
    EXPECT_EQ(client.finish->calls[0].Get(0).GetComponent(), client.http);
    EXPECT_EQ(client.finish->calls[0].Get(1).GetString(), "region=eu");
    // Argument 2 carries the reply's headers; region=eu is 9 bytes long, the same 9 that the log
    // line reports.
    EXPECT_NE(client.finish->calls[0].Get(2).GetString().find("Content-Length: 9"), std::string::npos);
    EXPECT_EQ(client.http->GetState(), HTTPComponent::kStateFinished);
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string request = server.Requests()[0];
    EXPECT_EQ(request.rfind("GET /profile/?epoch=1+x HTTP/1.0\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("\r\nHost: 127.0.0.1\r\n"), std::string::npos);
    EXPECT_NE(request.find("\r\nAccept: "), std::string::npos);
    EXPECT_TRUE(Logged("Downloaded 9 bytes"));

    // Finished: answers are ignored until Init again, which starts over without the old form.
    Call(client.http, "AddPostData", VariantFromString("lost"), VariantFromString("1"));
    Init(client, server, "again");
    // Finished(client) is already true from the first run, so the wait is for the second call.
    ASSERT_TRUE(RunUntil([&] { return client.finish->calls.size() == 2; }, "client.finish->calls.size() == 2"));
    // A kept form field would have made this a POST.
    EXPECT_EQ(server.Requests().back().rfind("GET /again HTTP/1.0", 0), 0u);
}

TEST_F(HTTPComponentTest, PostsItsFormOnceAndEndsTheBodyAtAZeroByte)
{
    // The explicit length 5 keeps the zero byte and the two characters after it. Content-Length
    // says 5, yet OnFinish delivers only the two characters before the zero.
    LoopbackServer server(LoopbackServer::Replying({WithLength(std::string("ab\0cd", 5))}));
    Client client = AddClient("post");
    Init(client, server, "report");
    // In the same frame as Init: still in time for the request.
    Call(client.http, "AddPostData", VariantFromString("name"), VariantFromString("a&b"));
    Call(client.http, "AddPostData", VariantFromString("n 2"), VariantFromString("x"));
    ASSERT_TRUE(RunUntil([&] { return Finished(client); }, "Finished(client)"));
    ASSERT_EQ(client.finish->calls.size(), 1u);
    EXPECT_EQ(client.finish->calls[0].Get(1).GetString(), "ab");
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string request = server.Requests()[0];
    EXPECT_EQ(request.rfind("POST /report HTTP/1.0\r\n", 0), 0u);
    EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    // The 4 skips the blank line that ends the headers. Fields keep the order in which they were
    // added; the ampersand inside a value becomes %26 and the space in a name a plus.
    EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4), "name=a%26b&n+2=x");
    EXPECT_EQ(server.ConnectionCount(), 1u);
}

TEST_F(HTTPComponentTest, DownloadIntoAFileReportsItsProgress)
{
    const std::string body(3000, 'z');
    // The handler uses body by reference on the server's thread, so body is declared before the
    // server and outlives it.
    LoopbackServer server([&](LoopbackServer::Connection& connection) {
        connection.ReadRequest();
        connection.Write("HTTP/1.0 200 OK\r\nContent-Length: 3000\r\n\r\n" + body.substr(0, 1000));
        // Holds back the other 2000 bytes until server.Step(), so the test can observe a status of
        // exactly 1000 out of 3000.
        connection.AwaitStep();
        connection.Write(body.substr(1000));
    });
    Client client = AddClient("file");
    Init(client, server, "sheet.hxtex");
    const std::string file = m_save.File("download.bin");
    Call(client.http, "SetFileOutput", VariantFromString(file));
    // Argument 1 of a status call is the body bytes so far, argument 2 the announced total. Only
    // the latest call is looked at, since smaller counts may come first.
    ASSERT_TRUE(RunUntil(
        [&] { return !client.status->calls.empty() && client.status->calls.back().Get(1).GetUint32() == 1000; },
        "the status of the first 1000 bytes"));
    EXPECT_EQ(client.status->calls.back().Get(2).GetUint32(), 3000u);
    EXPECT_TRUE(server.Step());
    ASSERT_TRUE(RunUntil([&] { return Finished(client); }, "Finished(client)"));
    ASSERT_EQ(client.finish->calls.size(), 1u);
    // The body went to the file, so the text is empty and the header argument stays unset.
    EXPECT_EQ(client.finish->calls[0].Get(1).GetString(), "");
    EXPECT_EQ(client.finish->calls[0].Get(2).GetType(), kVariantUnset);
    const std::vector<uint8_t> written = testsupport::ReadBytes(file);
    EXPECT_EQ(std::string(written.begin(), written.end()), body);
}

TEST_F(HTTPComponentTest, FailuresArriveOnceThroughOnError)
{
    LoopbackServer missing(LoopbackServer::Replying({"HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n"}));
    Client notFound = AddClient("missing");
    Init(notFound, missing, "nothing");
    ASSERT_TRUE(RunUntil([&] { return Finished(notFound); }, "Finished(notFound)"));
    ASSERT_EQ(notFound.error->calls.size(), 1u);
    // A 404 arrives as code 4, the refused connection further down as code 1.
    EXPECT_EQ(notFound.error->calls[0].Get(1).GetUint32(), 4u);
    EXPECT_TRUE(notFound.finish->calls.empty());

    // A port nobody listens on.
    uint16_t closedPort = 0;
    {
        // The server gives up its port at the end of this block, which leaves a number that was
        // just in use and now has no listener.
        LoopbackServer gone(LoopbackServer::Replying({""}));
        closedPort = gone.Port();
    }
    Client refused = AddClient("refused");
    Call(refused.http, "Init", VariantFromString("127.0.0.1"), VariantFromUint32(closedPort), VariantFromString("x"));
    ASSERT_TRUE(RunUntil([&] { return Finished(refused); }, "Finished(refused)"));
    ASSERT_EQ(refused.error->calls.size(), 1u);
    EXPECT_EQ(refused.error->calls[0].Get(1).GetUint32(), 1u);
    // One more frame would show a second OnError call if the failure were reported again.
    Frame();
    EXPECT_EQ(refused.error->calls.size(), 1u);
}

TEST_F(HTTPComponentTest, ConnectionCheckRetriesSixteenTimesASecondApart)
{
    // The test plays the platform itself, so queued checks stay in place to be counted.
    m_shellAnswers = false;
    LoopbackServer server(LoopbackServer::Replying({WithLength("ok")}));
    Client client = AddClient("retry");
    Init(client, server, "x");
    const auto answer = [&](float code) {
        // Emptied first, so whatever is in the queue afterwards was asked for after this answer.
        m_app->GetOSMessages()->clear();
        GetMessageManager()->SendInputEvent(MESSAGE_TYPE_OS_CONNECTION_CHECKED, code, 0.0f, 0, TIMER_SYSTEM);
        DeliverMessages();
    };
    // Code 8 means retry. Sixteen such answers each lead to one new check after 1000 ms; the
    // seventeenth, after the loop, ends in OnError with code 8.
    for (int retry = 0; retry < 16; ++retry) {
        answer(8.0f);
        // The next check is asked for a second later.
        EXPECT_TRUE(m_app->GetOSMessages()->empty());
        Wait(1000);
        ASSERT_EQ(m_app->GetOSMessages()->size(), 1u) << retry;
        EXPECT_EQ(m_app->GetOSMessages()->front().m_type, OS_MESSAGE_CHECK_CONNECTION);
    }
    EXPECT_TRUE(client.error->calls.empty());
    answer(8.0f);
    ASSERT_EQ(client.error->calls.size(), 1u);
    EXPECT_EQ(client.error->calls[0].Get(1).GetUint32(), 8u);

    // Any other code is passed on at once; the request waits until asked for again.
    Call(client.http, "PrepareConnection", Variant());
    answer(3.0f);
    ASSERT_EQ(client.error->calls.size(), 2u);
    EXPECT_EQ(client.error->calls[1].Get(1).GetUint32(), 3u);
    // Code 1 is the go-ahead, but no check is outstanding after the error, so the state does not
    // change until PrepareConnection has asked again.
    answer(1.0f);
    EXPECT_EQ(client.http->GetState(), HTTPComponent::kStateInitialised);
    Call(client.http, "PrepareConnection", Variant());
    answer(1.0f);
    EXPECT_EQ(client.http->GetState(), HTTPComponent::kStateTransferring);
    m_shellAnswers = true;
    // The error log already holds two entries, so Finished would be true at once; only a call of
    // OnFinish will do.
    ASSERT_TRUE(RunUntil([&] { return !client.finish->calls.empty(); }, "!client.finish->calls.empty()"));
    EXPECT_EQ(server.ConnectionCount(), 1u);
}

TEST_F(HTTPComponentTest, AnotherComponentsCheckNeitherRestartsNorPostsAgain)
{
    LoopbackServer slow([](LoopbackServer::Connection& connection) {
        connection.ReadRequest();
        connection.AwaitStep();
        connection.Write(WithLength("slow answer"));
    });
    LoopbackServer fast(LoopbackServer::Replying({WithLength("fast answer")}));
    Client first = AddClient("first");
    Init(first, slow, "purchase");
    Call(first.http, "AddPostData", VariantFromString("item"), VariantFromString("42"));
    // From here on the first request has reached its server, so a restart would show up as a
    // second connection there.
    ASSERT_TRUE(RunUntil([&] { return slow.Requests().size() == 1; }, "slow.Requests().size() == 1"));

    // A second request while the first is on its way, and a third asked in the same frame.
    Client second = AddClient("second");
    Client third = AddClient("third");
    Init(second, fast, "one");
    // An answer carries a code but not the component that asked, and two checks are now under way
    // together. Two connections in total show that each request was started once.
    Init(third, fast, "two");
    ASSERT_TRUE(RunUntil([&] { return Finished(second) && Finished(third); }, "the second and the third request"));
    EXPECT_EQ(second.finish->calls.at(0).Get(1).GetString(), "fast answer");
    EXPECT_EQ(third.finish->calls.at(0).Get(1).GetString(), "fast answer");
    EXPECT_EQ(fast.ConnectionCount(), 2u);
    EXPECT_FALSE(Finished(first));

    EXPECT_TRUE(slow.Step());
    ASSERT_TRUE(RunUntil([&] { return Finished(first); }, "Finished(first)"));
    EXPECT_EQ(first.finish->calls.at(0).Get(1).GetString(), "slow answer");
    // One connection, one POST.
    EXPECT_EQ(slow.ConnectionCount(), 1u);
    EXPECT_EQ(slow.Requests().size(), 1u);
}

TEST_F(HTTPComponentTest, EveryAnswerCountsAndNoneRestartsARunningTransfer)
{
    struct Case {
        const char* what;
        // The finished component's extra check is answered (and ignored) before "Init" asks again.
        bool answeredWhileFinished;
    };
    const Case cases[] = {{"asked in the frame of Init", false}, {"answered while finished", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer fast(LoopbackServer::Replying({WithLength("done")}));
        LoopbackServer slow([](LoopbackServer::Connection& connection) {
            connection.ReadRequest();
            connection.AwaitStep();
            connection.Write(WithLength("posted"));
        });
        Client client = AddClient(c.what);
        Init(client, fast, "first");
        ASSERT_TRUE(RunUntil([&] { return Finished(client); }, "Finished(client)"));

        // Asks for a check the finished component does not need. In the first case its answer is
        // still to come when Init asks for another, so two answers may reach the new request; in
        // the second it is used up during the two frames.
        Call(client.http, "PrepareConnection", Variant());
        if (c.answeredWhileFinished) {
            Frame();
            Frame();
        }
        Init(client, slow, "post");
        Call(client.http, "AddPostData", VariantFromString("item"), VariantFromString("42"));
        ASSERT_TRUE(RunUntil([&] { return slow.Requests().size() == 1; }, "slow.Requests().size() == 1"));
        // Another component's check is answered while the post is on its way.
        Client other = AddClient(std::string("other ") + c.what);
        Init(other, fast, "other");
        ASSERT_TRUE(RunUntil([&] { return Finished(other); }, "Finished(other)"));

        EXPECT_TRUE(slow.Step());
        // The first download's call is still in the log, so the post is the second entry.
        ASSERT_TRUE(RunUntil([&] { return client.finish->calls.size() == 2; }, "client.finish->calls.size() == 2"));
        EXPECT_EQ(client.finish->calls[1].Get(1).GetString(), "posted");
        // An answer taken as a fresh start would have opened a second connection or posted the
        // item again.
        EXPECT_EQ(slow.ConnectionCount(), 1u);
        EXPECT_EQ(slow.Requests().size(), 1u);
    }
}

}  // namespace
