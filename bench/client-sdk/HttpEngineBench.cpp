// The HTTP engine beside plain libcurl, both talking to the same loopback server over kept-alive connections in
// the same run: small GETs per second (one at a time, and sixteen at once), and the throughput of a 64 MiB
// download into host buffers of 1 MiB. The engine's numbers include what every request of the library costs: its
// own copy of the request, its context, the hand-over between the caller, the engine thread and the executor
// thread, and the completion. Beside them, what a POST pays for a connection of its own (a TCP connect, and over
// HTTPS a TLS handshake with the test CA's certificate) against a PUT of the same body on a kept connection.
#include "corservices/core/http/HttpEngine.h"

#include "tests/support/client-sdk/EngineRequest.h"
#include "tests/support/client-sdk/LoopbackHttpServer.h"
#include "tests/support/client-sdk/TestPki.h"
#include "tests/support/client-sdk/TlsTrustOverride.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/core/http/HttpPost.h>
#include <corservices/core/http/HttpPut.h>
#include <corservices/core/http/HttpStreamContext.h>
#include <corservices/core/http/HttpStreamGet.h>

#include "BenchHost.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using corservices::HttpBuffer;
using corservices::HttpConfig;
using corservices::HttpEngine;
using corservices::HttpRetryConfig;
using corservices::HttpStreamContext;
using corservices::HttpStreamNotification;

constexpr std::size_t kSmallBodySize = 128;
constexpr std::size_t kDownloadSize = 64u << 20;
constexpr unsigned kHostBufferSize = 1u << 20;
constexpr int kHostBuffers = 8;
constexpr auto kRequestTimeout = std::chrono::seconds(30);

const HttpRetryConfig kNoRetry(0, HttpRetryConfig::RetryParam(0, 0, 0), HttpRetryConfig::TimeoutParam(30000, 0));

cstest::LoopbackHttpServer& server()
{
    static cstest::LoopbackHttpServer loopback;
    static const bool routed = [] {
        loopback.route("/small", {cstest::ScriptedResponse::withBody(200, std::string(kSmallBodySize, 's'))});
        loopback.route("/large", {cstest::ScriptedResponse::withBody(200, std::string(kDownloadSize, 'l'))});
        return true;
    }();
    (void)routed;
    return loopback;
}

// The same small reply to an upload, over HTTPS with the services' certificate (DNS:localhost).
cstest::LoopbackHttpServer& tlsServer()
{
    static cstest::LoopbackHttpServer loopback(cstest::TestPki::get().services);
    static const bool routed = [] {
        loopback.route("/upload", {cstest::ScriptedResponse::withBody(200, std::string(kSmallBodySize, 's'))});
        return true;
    }();
    (void)routed;
    return loopback;
}

// The engine as the library starts it, for one benchmark.
class StartedEngine {
public:
    StartedEngine() : m_engine(corservices::ThreadingConfig()) { m_engine.initialize(HttpConfig()); }
    HttpEngine& get() { return m_engine; }

private:
    HttpEngine m_engine;
};

// A ring of host buffers that consumes what is written into it, as a host copying a payload out would.
class HostBuffers {
public:
    HostBuffers() : m_storage(kHostBuffers * std::size_t(kHostBufferSize)) {}
    unsigned char* buffer(int index) { return m_storage.data() + std::size_t(index) * kHostBufferSize; }
    void copyIn(const char* data, std::size_t size)
    {
        while (size > 0) {
            const std::size_t room = kHostBufferSize - m_fill;
            const std::size_t piece = size < room ? size : room;
            std::memcpy(buffer(m_current) + m_fill, data, piece);
            data += piece;
            size -= piece;
            m_fill += piece;
            if (m_fill == kHostBufferSize) {
                m_fill = 0;
                m_current = (m_current + 1) % kHostBuffers;
            }
        }
    }

private:
    std::vector<unsigned char> m_storage;
    int m_current = 0;
    std::size_t m_fill = 0;
};

std::size_t appendTo(char* data, std::size_t size, std::size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

std::size_t copyToHost(char* data, std::size_t size, std::size_t count, void* target)
{
    static_cast<HostBuffers*>(target)->copyIn(data, size * count);
    return size * count;
}

// libcurl's process-wide set-up, held by a plain libcurl peer while it runs. The engine sets libcurl up with the
// library's allocator when it starts and releases it when it stops, and libcurl keeps whichever allocator was set
// last until it is set up again; a peer that left the set-up to libcurl's first use would allocate its multi handle
// with the library's allocator and free it with the system's once the runs of the pairs are interleaved.
class PlainCurl {
public:
    PlainCurl() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~PlainCurl() { curl_global_cleanup(); }
    PlainCurl(const PlainCurl&) = delete;
    PlainCurl& operator=(const PlainCurl&) = delete;
};

CURL* plainHandle(const std::string& url, curl_write_callback write, void* target)
{
    CURL* handle = curl_easy_init();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, target);
    return handle;
}

void BM_SmallGet_Engine(benchmark::State& state)
{
    const int inFlight = static_cast<int>(state.range(0));
    StartedEngine engine;
    const corservices::HttpGet request(server().url("/small").c_str(), corservices::HttpHeader());
    for (auto _ : state) {
        std::vector<std::unique_ptr<cstest::EngineRequest>> requests;
        for (int i = 0; i < inFlight; ++i)
            requests.push_back(std::make_unique<cstest::EngineRequest>(engine.get(), request, kNoRetry));
        for (const auto& sent : requests) {
            if (!sent->waitForCompletion(kRequestTimeout) || sent->context().getResponse().getBodySize() != kSmallBodySize)
                state.SkipWithError("a request failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * inFlight);
}

void BM_SmallGet_CurlEasy(benchmark::State& state)
{
    const PlainCurl curl;
    std::string body;
    CURL* handle = plainHandle(server().url("/small"), &appendTo, &body);
    for (auto _ : state) {
        body.clear();
        if (curl_easy_perform(handle) != CURLE_OK || body.size() != kSmallBodySize)
            state.SkipWithError("a request failed");
    }
    curl_easy_cleanup(handle);
    state.SetItemsProcessed(state.iterations());
}

void BM_SmallGet_CurlMulti(benchmark::State& state)
{
    const PlainCurl curl;
    const int inFlight = static_cast<int>(state.range(0));
    CURLM* multi = curl_multi_init();
    std::vector<std::string> bodies(static_cast<std::size_t>(inFlight));
    std::vector<CURL*> handles;
    for (std::string& body : bodies)
        handles.push_back(plainHandle(server().url("/small"), &appendTo, &body));
    for (auto _ : state) {
        for (int i = 0; i < inFlight; ++i) {
            bodies[std::size_t(i)].clear();
            curl_multi_add_handle(multi, handles[std::size_t(i)]);
        }
        int running = inFlight;
        while (running > 0) {
            curl_multi_perform(multi, &running);
            if (running > 0)
                curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->data.result != CURLE_OK)
                state.SkipWithError("a request failed");
        }
        for (CURL* handle : handles)
            curl_multi_remove_handle(multi, handle);
    }
    for (CURL* handle : handles)
        curl_easy_cleanup(handle);
    curl_multi_cleanup(multi);
    state.SetItemsProcessed(state.iterations() * inFlight);
}

// One small upload at a time through the engine: a POST, which never rides a kept connection, or a PUT of the same
// body, which does. With `tls`, to the HTTPS server under the test CA's trust.
void smallUploads(benchmark::State& state, corservices::HttpRequest::Method method, bool tls)
{
    std::unique_ptr<cstest::TlsTrustOverride> trust;
    if (tls)
        trust = std::make_unique<cstest::TlsTrustOverride>(std::vector<cstest::Pin>());
    StartedEngine engine;
    const std::string url = tls ? tlsServer().url("/upload", "localhost") : server().url("/small");
    const std::string body(kSmallBodySize, 'b');
    std::unique_ptr<corservices::HttpRequest> request;
    if (method == corservices::HttpRequest::Post)
        request = std::make_unique<corservices::HttpPost>(url.c_str(), corservices::HttpHeader(), body.c_str());
    else
        request = std::make_unique<corservices::HttpPut>(url.c_str(), corservices::HttpHeader(), body.c_str());
    for (auto _ : state) {
        cstest::EngineRequest sent(engine.get(), *request, kNoRetry);
        if (!sent.waitForCompletion(kRequestTimeout) || sent.context().getResponse().getBodySize() != kSmallBodySize)
            state.SkipWithError("a request failed");
    }
    state.SetItemsProcessed(state.iterations());
}

// A POST of the same body with plain libcurl on a new connection each time: the floor of what a connection of its
// own costs against this server.
void BM_SmallPost_CurlEasyFreshConnect(benchmark::State& state)
{
    const PlainCurl curl;
    std::string reply;
    const std::string body(kSmallBodySize, 'b');
    CURL* handle = plainHandle(server().url("/small"), &appendTo, &reply);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
    for (auto _ : state) {
        reply.clear();
        if (curl_easy_perform(handle) != CURLE_OK || reply.size() != kSmallBodySize)
            state.SkipWithError("a request failed");
    }
    curl_easy_cleanup(handle);
    state.SetItemsProcessed(state.iterations());
}

void BM_Download64MiB_Engine(benchmark::State& state)
{
    StartedEngine engine;
    HostBuffers host;
    for (auto _ : state) {
        HttpStreamContext stream;
        for (int i = 0; i < kHostBuffers; ++i)
            stream.pushBuffer(HttpBuffer(host.buffer(i), kHostBufferSize));
        cstest::EngineRequest download(engine.get(), corservices::HttpStreamGet(server().url("/large").c_str(), stream),
                                       kNoRetry);
        std::size_t received = 0;
        for (bool removed = false; !removed;) {
            const HttpStreamNotification::Code code = stream.popNotification();
            if (code == HttpStreamNotification::None) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            } else if (code == HttpStreamNotification::BufferReturned) {
                const HttpBuffer filled = stream.popBuffer();
                received += filled.getSize();
                stream.pushBuffer(HttpBuffer(filled.getData(), kHostBufferSize));
            }
            removed = code == HttpStreamNotification::RequestRemoved;
        }
        if (!download.waitForCompletion(kRequestTimeout) || received != kDownloadSize)
            state.SkipWithError("the download failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kDownloadSize));
}

void BM_Download64MiB_Curl(benchmark::State& state)
{
    const PlainCurl curl;
    HostBuffers host;
    CURL* handle = plainHandle(server().url("/large"), &copyToHost, &host);
    for (auto _ : state) {
        curl_off_t received = 0;
        if (curl_easy_perform(handle) != CURLE_OK ||
            curl_easy_getinfo(handle, CURLINFO_SIZE_DOWNLOAD_T, &received) != CURLE_OK ||
            received != static_cast<curl_off_t>(kDownloadSize))
            state.SkipWithError("the download failed");
    }
    curl_easy_cleanup(handle);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kDownloadSize));
}

// The argument of the small GETs is how many are under way at once; libcurl's easy interface does one at a time,
// so it stands beside the single GET only.
BENCHMARK(BM_SmallGet_Engine)->Name("HttpSmallGet/ours")->Arg(1)->Arg(16)->UseRealTime();
BENCHMARK(BM_SmallGet_CurlEasy)->Name("HttpSmallGet/peer=libcurl-easy")->Arg(1)->UseRealTime();
BENCHMARK(BM_SmallGet_CurlMulti)->Name("HttpSmallGet/peer=libcurl-multi")->Arg(1)->Arg(16)->UseRealTime();
BENCHMARK_CAPTURE(smallUploads, post, corservices::HttpRequest::Post, false)->Name("HttpSmallPost/ours")->UseRealTime();
BENCHMARK_CAPTURE(smallUploads, put, corservices::HttpRequest::Put, false)
    ->Name("HttpSmallPost/peer=PUT-on-kept-connection")
    ->UseRealTime();
BENCHMARK(BM_SmallPost_CurlEasyFreshConnect)->Name("HttpSmallPost/peer=libcurl-easy-fresh-connect")->UseRealTime();
BENCHMARK_CAPTURE(smallUploads, postTls, corservices::HttpRequest::Post, true)->Name("HttpSmallPostTls/ours")->UseRealTime();
BENCHMARK_CAPTURE(smallUploads, putTls, corservices::HttpRequest::Put, true)
    ->Name("HttpSmallPostTls/peer=PUT-on-kept-connection")
    ->UseRealTime();
BENCHMARK(BM_Download64MiB_Engine)->Name("HttpDownload64MiB/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Download64MiB_Curl)->Name("HttpDownload64MiB/peer=libcurl")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchhost::install();
    return benchhost::runBenchmarks(argc, argv);
}
