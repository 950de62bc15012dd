// A profile lookup round trip over loopback HTTPS: the profile client's lookup by profile id in a signed-in session
// (the precondition checks, the job on the client's manager, the request with the session's headers, the answer
// read into a ProfileInfo) beside the same GET made with plain libcurl on a kept-alive connection, its answer read
// with nlohmann-json. Both talk to one services test server in the same run.
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/ServicesTestServer.h"
#include "tests/support/client-sdk/TestPki.h"

#include <corservices/Corservices.h>
#include <corservices/Facade.h>
#include <corservices/core/json/JsonNodesPoolManager.h>
#include <corservices/services/authentication/PlayerCredentials.h>
#include <corservices/services/authentication/SessionConfig.h>
#include <corservices/services/profile/ProfileClient.h>

#include "BenchHost.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr const char* kLookedUpProfile = "7a8b9c0d-1e2f-4a3b-8c4d-5e6f7a8b9c0d";
constexpr std::uint64_t kLookupWaitMs = 30000;

cstest::ServicesTestServer& services()
{
    static cstest::ServicesTestServer server;
    return server;
}

// The library configured for the test server, and a facade signed in to it, for the whole run.
class SignedInLibrary {
public:
    SignedInLibrary()
    {
        cstest::ConfigurationFixture configuration;
        configuration.resources = {{"profiles", 3}};
        services().serve(cstest::SessionFixture(), configuration);
        cstest::ProfileFixture profile;
        profile.profileId = kLookedUpProfile;
        profile.userId = cstest::SessionFixture().userId;
        profile.idOnPlatform = "looked-up";
        profile.nameOnPlatform = "looked-up";
        services().serveProfiles({profile});
        corservices::setupCJSON();
        m_configured = corservices::configureSdk(cstest::testGameConfig(), services().systemConfig()) ==
                       corservices::ConfigureResult::Success;
        if (!m_configured)
            return;
        m_facade = std::make_unique<corservices::Facade>();
        corservices::AsyncResult<void*> created = m_facade->createSession(
            corservices::PlayerCredentials("bench@example.com", "bench-pass", corservices::RememberMe::Disabled),
            corservices::SessionConfig());
        m_signedIn = created.wait(kLookupWaitMs) && created.hasSucceeded();
    }
    ~SignedInLibrary()
    {
        m_facade.reset();
        if (!m_configured)
            return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (corservices::uninitializeSdk() != corservices::UninitializeResult::Success &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    bool ready() const { return m_signedIn; }
    corservices::Facade& facade() { return *m_facade; }

private:
    bool m_configured = false;
    bool m_signedIn = false;
    std::unique_ptr<corservices::Facade> m_facade;
};

SignedInLibrary* g_library = nullptr;

void BM_ProfileLookup_Library(benchmark::State& state)
{
    if (!g_library || !g_library->ready()) {
        state.SkipWithError("the session could not be created");
        return;
    }
    corservices::ProfileClient& client = g_library->facade().getProfileClient();
    const corservices::Vector<corservices::ProfileId> ids{corservices::ProfileId(corservices::String(kLookedUpProfile))};
    for (auto _ : state) {
        corservices::AsyncResult<corservices::Map<corservices::ProfileId, corservices::ProfileInfo>> found =
            client.requestProfiles(ids);
        if (!found.wait(kLookupWaitMs) || !found.hasSucceeded() || found.getResult().size() != 1) {
            state.SkipWithError("a lookup failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

std::size_t appendProfileBody(char* data, std::size_t size, std::size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

void BM_ProfileLookup_Curl(benchmark::State& state)
{
    const std::string ticketHeader = "Authorization: Cor_v1 t=" + cstest::SessionFixture().ticket;
    const std::string url = services().base() + cstest::ServicesTestServer::kProfilesPath + "?profileId=" + kLookedUpProfile;
    std::string body;
    CURL* handle = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, ticketHeader.c_str());
    headers = curl_slist_append(headers, "Content-Type: application/json");
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(handle, CURLOPT_CAINFO, cstest::TestPki::get().authority.rootFile().c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &appendProfileBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        body.clear();
        long status = 0;
        if (curl_easy_perform(handle) != CURLE_OK || curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
            status != 200) {
            state.SkipWithError("a lookup failed");
            break;
        }
        const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
        if (!answer.is_object() || !answer.contains("profiles") || answer["profiles"].size() != 1 ||
            answer["profiles"][0].value("profileId", "") != kLookedUpProfile) {
            state.SkipWithError("an answer could not be read");
            break;
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(handle);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_ProfileLookup_Library)->Name("ProfileLookup/ours")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProfileLookup_Curl)->Name("ProfileLookup/peer=libcurl")->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    benchhost::install();
    int status = 0;
    {
        SignedInLibrary library;
        g_library = &library;
        status = benchhost::runBenchmarks(argc, argv);
        g_library = nullptr;
    }
    return status;
}
