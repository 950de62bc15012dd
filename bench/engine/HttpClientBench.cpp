// The HTTP client's throughput on a 16 MiB reply over loopback, beside libcurl fetching the same
// reply from the same server in the same run: the ratio of the two byte rates shows what the
// socket's reads and the copy of the finished body cost against a general-purpose client.
#include "engine/network/NetHTTP.h"
#include "engine/network/NetSocket_Common.h"
#include "tests/support/engine/LoopbackServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <poll.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kBodyBytes = size_t{16} << 20;

const std::string& ReplyText()
{
    static const std::string reply = [] {
        std::string body(kBodyBytes, '\0');
        for (size_t i = 0; i < body.size(); ++i)
            body[i] = static_cast<char>('a' + i % 26);
        return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }();
    return reply;
}

// The reply is built before the server starts, so no measurement includes building it.
testsupport::LoopbackServer& Server()
{
    ReplyText();
    static testsupport::LoopbackServer server([](testsupport::LoopbackServer::Connection& connection) {
        connection.ReadRequest();
        connection.Write(ReplyText());
    });
    return server;
}

void BM_NetHTTP(benchmark::State& state)
{
    const uint16_t port = Server().Port();
    uint32_t ticks = 0;
    for (auto _ : state) {
        auto owned = std::make_unique<NetSocket_Common>();
        NetSocket_Common* socket = owned.get();
        // Every update examines the reply, as if each were a frame a check interval apart.
        NetHTTP http([&] { return ticks += NetHTTP::kCheckIntervalMs + 1; }, std::move(owned));
        http.Setup("127.0.0.1", port, "big", 0);
        http.Start();
        // Like libcurl, the loop waits until the socket has data rather than spinning against the
        // server for the processor; each wake-up is one update.
        while (http.GetState() == NetHTTP::kStateActive) {
            pollfd readable{socket->GetSocket(), POLLIN, 0};
            poll(&readable, 1, 100);
            http.Update();
        }
        if (http.GetDownloadedBytes() != static_cast<int32_t>(kBodyBytes))
            state.SkipWithError("the client did not receive the whole body");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBodyBytes));
}

size_t KeepBody(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::vector<char>*>(target)->insert(static_cast<std::vector<char>*>(target)->end(), data, data + size * count);
    return size * count;
}

void BM_Curl(benchmark::State& state)
{
    const std::string url = "http://127.0.0.1:" + std::to_string(Server().Port()) + "/big";
    CURL* curl = curl_easy_init();
    for (auto _ : state) {
        std::vector<char> body;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        if (curl_easy_perform(curl) != CURLE_OK || body.size() != kBodyBytes)
            state.SkipWithError("libcurl did not receive the whole body");
    }
    curl_easy_cleanup(curl);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBodyBytes));
}

}  // namespace

BENCHMARK(BM_NetHTTP)->Name("HttpGet16MiB/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Curl)->Name("HttpGet16MiB/peer=libcurl")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
