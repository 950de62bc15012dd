// The command-line options of the game session: words of the form name=value ("server", "port",
// "protocol" with the value "tcp") and the bare word "tcplog".
#pragma once

#include <string>

class App;

void ApplyCommandLineParms(App& app);
// Resets the game session's packet settings to their defaults.
void ResetPacketSettings();
// Sends a text message of `messageType` to the server (the game session builds the sending).
void SendPacket(int messageType, const std::string& text);
