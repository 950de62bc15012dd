// The server's spawn call as the registry sees it: the spawn text builds a wired avatar (the local
// player's with a controller and a sender, any other with a receiver) and registers it.
#pragma once

#include <string>

class NetAvatar;
class NetObjectManager;

// Reads the lines of a spawn text ("key|value"); null, and nothing created, unless "spawn|" is
// "avatar" and "netID|", "invis|", "mstate|", "smstate|" and "colrect|" are all present and read.
NetAvatar* SpawnNetAvatar(const std::string& text, NetObjectManager& objects);
