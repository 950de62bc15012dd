// A profile lookup round trip over loopback HTTPS: the profile client's lookup by profile id in a signed-in session
// (the precondition checks, the job on the client's manager, the request with the session's headers, the answer
// read into a ProfileInfo) beside the same GET made with plain libcurl on a kept-alive connection, its answer read
// with nlohmann-json. Both talk to one services test server in the same run.
#include "tests/support/client-sdk/TestPki.h"

#include <corservices/services/profile/ProfileClient.h>

#include "SignedInBenchLibrary.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace {

constexpr const char* kLookedUpProfile = "7a8b9c0d-1e2f-4a3b-8c4d-5e6f7a8b9c0d";
constexpr std::uint64_t kLookupWaitMs = 30000;

cstest::ServicesTestServer& services()
{
    static cstest::ServicesTestServer server;
    return server;
}

// The test server answering the session and the looked-up profile, and the library signed in to it, for the whole
// run.
class SignedInLibrary {
public:
    SignedInLibrary() : m_library((serveLookup(), services()), kLookupWaitMs) {}

    bool ready() const { return m_library.signedIn(); }
    corservices::Facade& facade() { return m_library.facade(); }

private:
    static void serveLookup()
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
    }

    benchhost::SignedInBenchLibrary m_library;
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
    return benchhost::runWithLibrary(g_library, argc, argv);
}
