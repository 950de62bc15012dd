// The URLs a job's view of its facade gives for the REST resources, read from a configuration document downloaded
// from the services test server: the library's version in every URL, placeholders, the built-in resources and the
// host's preflight flags; and the joining of URLs and the populations text of the REST headers.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "corservices/services/FacadeInterface.h"
#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/StringText.h"

#include <corservices/core/configs/Environment.h>

#include <gtest/gtest.h>

#include <string>

namespace corservices {
namespace {

using cstest::ConfigurationFixture;
using cstest::ServicesTestServer;
using cstest::SessionFixture;
using cstest::text;

// Clears the host's preflight flags however the test ends.
struct PreflightFlags {
    // One test compares the URLs of a facade view with a table, the other checks two static
    // functions that build text. The view is made only after the library is configured and a
    // session exists, and the table calls it while being initialised, so all its URLs are fetched
    // before the first comparison. The preflight flags are global and would leak into later tests;
    // they are therefore set after the table is done and cleared by this destructor, even when an
    // assertion leaves the test early.
    ~PreflightFlags()
    {
        for (bool& flag : g_forcePreflightURL)
            flag = false;
    }
};

TEST(ResourceUrlTest, AViewResolvesTheDownloadedResourcesWithTheLibrarysVersionsAndPlaceholders)
{
    ServicesTestServer services;
    const SessionFixture session;
    const std::string base = services.base();
    ConfigurationFixture configuration;
    // The document lists this name once, with version 2, yet the bundled resource is expected at
    // v3: the version follows the resource id asked for, not the listed number.
    configuration.resources = {{"spaces/challengepools", 2}};
    configuration.resourceUrls = {
        {"profiles/stats", base + "/{version}/profiles/{profileId}/stats/{profileId}"},
        {"wall/post", base + "/{version}/wall/{postId}"},
        {"configs/events", base + "/{version}/spaces/{spaceId}/configs/events"},
    };
    services.serve(session, configuration);
    cstest::ConfiguredServices library(services);
    Facade facade;
    const AsyncResult<void*> created = cstest::createTestSession(facade);
    ASSERT_TRUE(created.hasSucceeded()) << created.getError().m_message.getUtf8();
    const FacadeInterface view(*facade.getFacadeInternal());
    const ProfileId profile(String(session.profileId.c_str()));
    const UserId user(String(session.userId.c_str()));
    const SpaceId space(String(session.spaceId.c_str()));

    // Values are percent-encoded byte by byte: "/" becomes %2F, a space %20, "%" itself %25, and
    // the two UTF-8 bytes of the accented letter %C3%A9, while "~_.-" stay. Dots inside a longer
    // value stay too, but a value that is just ".." has both encoded. A resource the document
    // lacks gives an empty text, which callers have to expect.
    const struct {
        const char* name;
        String url;
        std::string expected;
    } cases[] = {
        {"one name in two versions (2)", view.getResourceUrl(ResourceId::SpacesChallengePools),
         base + "/v2/spaces/challengepools"},
        {"one name in two versions (3)", view.getResourceUrl(ResourceId::SpacesChallengePoolsBundled),
         base + "/v3/spaces/challengepools"},
        {"only the first placeholder is filled", view.getResourceUrl(ResourceId::ProfilesStats, profile),
         base + "/v1/profiles/" + session.profileId + "/stats/{profileId}"},
        {"a user id where the template says profileId", view.getResourceUrl(ResourceId::ProfilesStats, user),
         base + "/v1/profiles/" + session.userId + "/stats/{profileId}"},
        {"a post id", view.getResourceUrl(ResourceId::WallPost, String("p-1")), base + "/v1/wall/p-1"},
        // A value never changes the path, query or fragment of a request that carries the ticket.
        {"a post id with URL syntax", view.getResourceUrl(ResourceId::WallPost, String("../a/b?c=d#e f%")),
         base + "/v1/wall/..%2Fa%2Fb%3Fc%3Dd%23e%20f%25"},
        {"a post id that would be a step up", view.getResourceUrl(ResourceId::WallPost, String("..")),
         base + "/v1/wall/%2E%2E"},
        {"a post id beyond ASCII", view.getResourceUrl(ResourceId::WallPost, String("caf\xc3\xa9~_.-")),
         base + "/v1/wall/caf%C3%A9~_.-"},
        {"a space id, the library's version over the record's none", view.getResourceUrl(ResourceId::ConfigsEvents, space),
         base + "/v4/spaces/" + session.spaceId + "/configs/events"},
        {"a resource the document does not list", view.getResourceUrl(ResourceId::News), ""},
        {"a built-in resource", view.getHardcodedResourceUrl(ResourceId::Users), base + "/v3/users"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(c.url), c.expected) << c.name;

    // Stands before the flag is set, so no way out of the test can leave it on.
    const PreflightFlags reset;
    // The flag at index 1 belongs to Users: its built-in URL changes to https and a "preflight-"
    // host, while the built-in URL of Sessions stays on the server's base.
    g_forcePreflightURL[1] = true;
    EXPECT_EQ(text(view.getHardcodedResourceUrl(ResourceId::Users)), "https://preflight-" + services.host() + "/v3/users");
    EXPECT_EQ(text(view.getResourceUrl(ResourceId::Users)), base + "/v3/users") << "the flag is the built-in road's";
    EXPECT_EQ(text(view.getHardcodedResourceUrl(ResourceId::Sessions)), base + "/v3/profiles/sessions");
}

TEST(ResourceUrlTest, UrlsJoinWithOneSlashAndPopulationsListSubjectAndName)
{
    // Only the end of the base decides: a slash is added unless one is there, even after an empty
    // base. A leading slash of the path is not looked at, so "a/" and "/b" give "a//b".
    const struct {
        const char* base;
        const char* path;
        const char* joined;
    } joins[] = {{"a/", "b", "a/b"}, {"a", "b", "a/b"}, {"", "b", "/b"}, {"a/", "/b", "a//b"}};
    for (const auto& join : joins)
        EXPECT_EQ(text(FacadeInterface::concatUrl(join.base, join.path)), join.joined) << join.base << " + " << join.path;

    // No populations give an empty text, without a stray separator.
    EXPECT_EQ(text(FacadeInterface::buildPopulationsText(ProfileClient::Populations())), "");
    const cstest::JsonPools pools;
    ProfileClient::Populations populations;
    PopulationInfo first;
    first.m_subject = "s1";
    first.m_name = "a";
    PopulationInfo second;
    second.m_subject = "s2";
    second.m_name = "b";
    // Both populations belong to one space, whose id doesn't appear in the text: each gives
    // subject, dot and name, with a comma between them and none at the end.
    populations[SpaceId(String(SessionFixture().spaceId.c_str()))] = {first, second};
    EXPECT_EQ(text(FacadeInterface::buildPopulationsText(populations)), "s1.a,s2.b");
}

}  // namespace
}  // namespace corservices
