// Player and world reports: the answers of the "worldreport" and "reportthisplayer" dialogs are
// also posted as a form to the report service, signed with a token made from the player's id and a
// salt the client shares with the service. The service's address ("report_service", e.g.
// "https://host/") and the salt ("report_salt") are settings; without either nothing is posted.
// The engine's HTTP client speaks plain HTTP, which is used only towards the loopback interface:
// an https address is refused with a log line until the client speaks TLS. Game thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// Posts the report of a "worldreport" or "reportthisplayer" answer; nothing for any other return
// name, without a local player, or without a usable service address and salt.
void ReportRequest(const std::string& returnName, std::map<std::string, std::string> values,
                   const std::string& embedData);

// The upper-case hexadecimal MD5 of the id text followed by the salt.
std::string ReportToken(const std::string& bramID, const std::string& salt);

// Posts the fields, in ascending byte order of their names, to host:port/path through an HTTP
// component on the App's "GUI" entity, started 1,000 ms later; the component is removed once its
// request has ended, and its reply and errors are ignored. False when there is no "GUI" entity.
bool PostHttpForm(const std::string& host, uint32_t port, const std::string& path,
                  const std::map<std::string, std::string>& fields);
