// The fixture of the HTTP client's tests: clients whose reply checks run on every update (each
// update reads a tick 1000 ms later), pumped until they end, and their bodies read back.
#pragma once

#include "engine/network/NetHTTP.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/engine/LoopbackServer.h"
#include "tests/support/engine/Waits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class NetHTTPTest : public testsupport::HeadlessTest {
protected:
    std::unique_ptr<NetHTTP> Client()
    {
        return std::make_unique<NetHTTP>([this] { return m_ticks += 1000; });
    }

    // Updates until the client is no longer active, within a minute of real time (Waits.h).
    void Pump(NetHTTP& http)
    {
        EXPECT_TRUE(testsupport::WaitInRealTime(
            [&] {
                http.Update();
                return http.GetState() != NetHTTP::kStateActive;
            },
            "the request's end"));
    }

    // Starts a request to the server and pumps it to its end.
    std::unique_ptr<NetHTTP> Fetch(const testsupport::LoopbackServer& server, const std::string& query, int32_t mode = 0)
    {
        std::unique_ptr<NetHTTP> http = Client();
        http->Setup("127.0.0.1", server.Port(), query, mode);
        EXPECT_TRUE(http->Start());
        Pump(*http);
        return http;
    }

    static std::string Data(const NetHTTP& http)
    {
        const uint8_t* data = http.GetDownloadedData();
        return data ? std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(http.GetDownloadedBytes())) : "";
    }

    static size_t FilesIn(const std::filesystem::path& folder)
    {
        size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    }

    uint32_t m_ticks = 0;
};
