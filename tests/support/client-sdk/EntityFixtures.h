// The entity service at the services test server: its four resources, their paths, and entities as the service
// writes them.
#pragma once

#include "tests/support/client-sdk/ServicesTestServer.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace cstest {

// For ConfigurationFixture::resourceUrls.
std::vector<std::pair<std::string, std::string>> entityUrlTemplates(const ServicesTestServer& server);

std::string profileEntitiesPath(const std::string& profileId);
std::string allProfilesEntitiesPath();
std::string spaceEntitiesPath(const std::string& spaceId);
std::string allSpacesEntitiesPath();

// An entity of the session's space with every key, owned by `profileId` (a space entity when empty).
nlohmann::json entityJson(const std::string& entityId, const std::string& profileId);

// The all-profiles resource answers a request by ids with an entity for each id of its "entityIds" list.
void serveProfileEntitiesById(ServicesTestServer& server);

}  // namespace cstest
