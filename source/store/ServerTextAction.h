// The server-fed menus' answers: a text action sent to the game server as a client text (message
// type 2); nothing without a connection.
#pragma once

#include <string>

void SendServerTextAction(const std::string& text);
