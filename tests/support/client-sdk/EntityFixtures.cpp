// The entity service's resources and entities.
#include "tests/support/client-sdk/EntityFixtures.h"

namespace cstest {

// Builds the entity service's side of a test: URL templates for configuration, concrete paths for
// routes and request checks, and JSON answers. The templates leave `{version}` and the ids open,
// while the path functions give the filled form, with v2 as the version, so both must change
// together.
std::vector<std::pair<std::string, std::string>> entityUrlTemplates(const ServicesTestServer& server)
{
    return {{"profiles/entities", server.base() + "/{version}/profiles/{profileId}/entities"},
            {"all_profiles/entities", server.base() + "/{version}/all_profiles/entities"},
            {"spaces/entities", server.base() + "/{version}/spaces/{spaceId}/entities"},
            {"all_spaces/entities", server.base() + "/{version}/all_spaces/entities"}};
}

std::string profileEntitiesPath(const std::string& profileId)
{
    // The id goes in as given, without escaping: "p1" gives "/v2/profiles/p1/entities".
    return "/v2/profiles/" + profileId + "/entities";
}

std::string allProfilesEntitiesPath()
{
    return "/v2/all_profiles/entities";
}

std::string spaceEntitiesPath(const std::string& spaceId)
{
    return "/v2/spaces/" + spaceId + "/entities";
}

std::string allSpacesEntitiesPath()
{
    return "/v2/all_spaces/entities";
}

nlohmann::json entityJson(const std::string& entityId, const std::string& profileId)
{
    // The inner braces matter to the JSON library: two plain strings make `tags` an array, while a
    // nested key and value pair makes `obj` an object.
    nlohmann::json entity = {{"entityId", entityId},
                             {"spaceId", SessionFixture().spaceId},
                             {"type", "house"},
                             {"name", "cabin"},
                             {"tags", {"wood", "lake"}},
                             {"obj", {{"rooms", 3}}},
                             {"revision", 7},
                             {"lastModified", "2026-02-27T08:30:00.000Z"}};
    if (!profileId.empty()) {
        entity["profileId"] = profileId;
        entity["editable"] = true;
    }
    return entity;
}

void serveProfileEntitiesById(ServicesTestServer& server)
{
    server.http().route(allProfilesEntitiesPath(), [](const ReceivedRequest& request) {
        // Starting from an explicit array makes an empty id list answer `[]`; a default JSON value
        // would be written as null.
        nlohmann::json entities = nlohmann::json::array();
        for (const std::string& entityId : queryList(request.target, "entityIds"))
            entities.push_back(entityJson(entityId, SessionFixture().profileId));
        return ScriptedResponse::withBody(200, nlohmann::json{{"entities", entities}}.dump());
    });
}

}  // namespace cstest
