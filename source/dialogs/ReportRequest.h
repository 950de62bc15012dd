// Player and world reports: the answers of the "worldreport" and "reportthisplayer" dialogs are
// also posted as a form to the report service (SendWebReport), signed with a token made from the
// player's id and a salt the client shares with the service. The service's address
// ("report_service", e.g. "https://host/") and the salt ("report_salt") are settings; without
// either nothing is posted. The report goes over https; plain http only to the loopback interface
// (a test's own service). Game thread only.
#pragma once

#include <map>
#include <string>

// Posts the report of a "worldreport" or "reportthisplayer" answer; nothing for any other return
// name, without a local player, or without a usable service address and salt.
void ReportRequest(const std::string& returnName, std::map<std::string, std::string> values,
                   const std::string& embedData);

// The upper-case hexadecimal MD5 of the id text followed by the salt.
std::string ReportToken(const std::string& bramID, const std::string& salt);
