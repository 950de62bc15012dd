// The non-blocking socket against loopback servers on IPv4 and IPv6: connecting, reading in chunks
// without waiting, a peer that closes, a send queue the system cannot take at once, idle ticks on
// the headless clock, and the failures of connect and listen.
#include "engine/network/NetSocket_Common.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/engine/LoopbackServer.h"
#include "tests/support/engine/Waits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using testsupport::LoopbackServer;

namespace {

class NetSocketTest : public testsupport::HeadlessTest {
protected:
    // Updates the socket until `done` holds, within a minute of real time (Waits.h).
    template <typename Done>
    void UpdateUntil(NetSocket_Common& socket, Done done)
    {
        EXPECT_TRUE(testsupport::WaitInRealTime(
            [&] {
                socket.Update();
                return done();
            },
            "the socket's transfer"));
    }
};


TEST_F(NetSocketTest, WithoutAConnectionNothingHappens)
{
    NetSocket_Common socket;
    socket.Update();
    socket.Write("queued");
    EXPECT_EQ(socket.GetSocket(), -1);
    EXPECT_EQ(socket.GetClientIPAsString(), "NOT CONNECTED");
    EXPECT_TRUE(socket.GetBuffer().empty());
    EXPECT_FALSE(socket.WasDisconnected());
}

TEST_F(NetSocketTest, ConnectsOverBothFamiliesAndNamesThePeer)
{
    struct Case {
        LoopbackServer::Family family;
        const char* host;
        const char* peer;
    };
    const Case cases[] = {
        {LoopbackServer::Family::kIPv4, "127.0.0.1", "127.0.0.1"},
        {LoopbackServer::Family::kIPv6, "::1", "::1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        LoopbackServer server([](LoopbackServer::Connection& connection) { connection.Write("hi"); }, c.family);
        NetSocket_Common socket;
        ASSERT_TRUE(socket.Connect(c.host, server.Port()));
        EXPECT_GE(socket.GetSocket(), 0);
        EXPECT_EQ(socket.GetClientIPAsString(), c.peer);
        UpdateUntil(socket, [&] { return socket.GetBuffer().size() == 2; });
        EXPECT_EQ(std::string(socket.GetBuffer().begin(), socket.GetBuffer().end()), "hi");
    }
}

TEST_F(NetSocketTest, ExactlyOneChunkIsReadWithoutWaitingAndAPeerCloseIsKept)
{
    LoopbackServer server([](LoopbackServer::Connection& connection) {
        connection.Write(std::vector<uint8_t>(NetSocket_Common::kReadChunk, 0x41));
        connection.AwaitStep();
    });
    NetSocket_Common socket;
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.Port()));
    UpdateUntil(socket, [&] { return socket.GetBuffer().size() == NetSocket_Common::kReadChunk; });
    // The next read finds nothing and must return at once rather than wait for more: a read that
    // waited would end only when the server, waiting for its step below, gives up (after minutes),
    // so ten seconds tell the two apart however busy the machine.
    const auto start = std::chrono::steady_clock::now();
    socket.Update();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(socket.GetBuffer().size(), NetSocket_Common::kReadChunk);
    EXPECT_FALSE(socket.WasDisconnected());

    ASSERT_TRUE(server.Step());
    UpdateUntil(socket, [&] { return socket.WasDisconnected(); });
    EXPECT_TRUE(socket.WasDisconnected());
    socket.Update();
    EXPECT_TRUE(socket.WasDisconnected());
    // Writing to the closed peer is silent, and never takes the process down with SIGPIPE.
    for (int i = 0; i < 3; ++i) {
        socket.Write("after close");
        socket.Update();
    }
    socket.Kill();
    EXPECT_FALSE(socket.WasDisconnected());
    EXPECT_EQ(socket.GetSocket(), -1);
}

TEST_F(NetSocketTest, WhatTheSystemCannotTakeStaysQueuedAndGoesOutInOrder)
{
    constexpr size_t kSize = 8 << 20;
    std::vector<uint8_t> data(kSize);
    for (size_t i = 0; i < kSize; ++i)
        data[i] = static_cast<uint8_t>(i * 7 + i / 4096);
    std::vector<uint8_t> received;
    LoopbackServer server([&](LoopbackServer::Connection& connection) {
        connection.AwaitStep();
        received = connection.ReadBytes(kSize);
    });
    NetSocket_Common socket;
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.Port()));
    socket.Write(data.data(), static_cast<int32_t>(data.size()));
    EXPECT_GT(socket.GetSendQueueSize(), 0u);
    std::thread reader([&] { server.Step(); });
    UpdateUntil(socket, [&] { return socket.GetSendQueueSize() == 0; });
    reader.join();
    EXPECT_EQ(socket.GetSendQueueSize(), 0u);
    EXPECT_EQ(received, data);
}

TEST_F(NetSocketTest, IdleTicksCountFromTheLastTrafficOnTheSystemClock)
{
    LoopbackServer server([](LoopbackServer::Connection& connection) {
        connection.AwaitStep();
        connection.Write("x");
        connection.AwaitStep();
    });
    m_system.Clock().SetTickCountMs(1000);
    NetSocket_Common socket;
    ASSERT_TRUE(socket.Connect("localhost", server.Port()));
    m_system.Clock().AdvanceMs(700);
    EXPECT_EQ(socket.GetIdleTicks(), 700u);
    EXPECT_EQ(socket.GetIdleReadTicks(), 700u);
    socket.Write("y");
    EXPECT_EQ(socket.GetIdleTicks(), 0u);
    EXPECT_EQ(socket.GetIdleReadTicks(), 700u);
    m_system.Clock().AdvanceMs(300);
    ASSERT_TRUE(server.Step());
    UpdateUntil(socket, [&] { return !socket.GetBuffer().empty(); });
    EXPECT_EQ(socket.GetIdleReadTicks(), 0u);
}

TEST_F(NetSocketTest, ConnectFailuresAreLoggedOnlyWhenAnAddressRefused)
{
    NetSocket_Common socket;
    EXPECT_FALSE(socket.Connect("no-such-host.invalid", 80));
    EXPECT_FALSE(Logged("Failed to connect"));

    int port = 0;
    {
        LoopbackServer closed([](LoopbackServer::Connection&) {});
        port = closed.Port();
    }
    EXPECT_FALSE(socket.Connect("127.0.0.1", port));
    EXPECT_TRUE(Logged("ERROR: Socket connect error: 111?"));
    EXPECT_TRUE(Logged("ERROR: Failed to connect"));
    EXPECT_EQ(socket.GetSocket(), -1);

    NetSocket_Common listener;
    EXPECT_TRUE(listener.Listen(0, 4));
    EXPECT_GE(listener.GetSocket(), 0);
}

}  // namespace
