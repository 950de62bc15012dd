// The login text the client answers the server's hello with: lines of a key, a vertical bar, a
// value and "\n", in a fixed order, ending with the machine key line. It carries the account
// password when the player logs in with an account, so it is never written to a log.
#pragma once

#include <string>

class ENetClient;

// Builds the text from the saved settings, the device identifiers and the connection's session
// values; while the logon mode is 0 the console shows "Logging on <name>...".
std::string BuildLoginText(const ENetClient& client);
