// The stats service at the services test server: its five resources, their paths in the session's space, and
// answers as the service writes them.
#pragma once

#include "tests/support/client-sdk/ServicesTestServer.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace cstest {

// For ConfigurationFixture::resourceUrls.
std::vector<std::pair<std::string, std::string>> statsUrlTemplates(const ServicesTestServer& server);

std::string allProfilesStatsPath();
std::string profileStatsPath(const std::string& profileId);
std::string profilesStatCardsPath();
std::string spaceStatsPath();
std::string spaceStatCardsPath();

// A stat card with every key; a profile card (`profileCard`) also has "obj".
nlohmann::json statCardJson(const std::string& statName, bool profileCard);
// A community stat, or with `profileStat` a profile stat (with an "obj" object), with every key.
nlohmann::json statJson(const std::string& value, bool profileStat);

// The stats-profiles resource answers each request with every profile of its "profileIds" list, each with the
// profile stats "Kills", "Deaths" and "kills" (whatever "statNames" asks for).
void serveStatsProfiles(ServicesTestServer& server);

}  // namespace cstest
