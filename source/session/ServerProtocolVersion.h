// The protocol number the game server announced when it accepted the logon; 0 until a server has.
// Features of many parts of the game compare it with fixed thresholds; several item and inventory
// rules apply only to servers of the extended protocol.
#pragma once

#include <cstdint>

// What a server that accepts the logon without announcing a number ("proto=") is taken to speak.
inline constexpr int32_t kDefaultServerProtocolVersion = 15;
// Servers at or above this number speak the extended protocol (dungeon items, the alternative fist,
// the punch button's tool icon, the PvE features).
inline constexpr int32_t kExtendedServerProtocolVersion = 999999;

int32_t GetServerProtocolVersion();
void SetServerProtocolVersion(int32_t version);

// GetServerProtocolVersion() >= kExtendedServerProtocolVersion.
bool IsExtendedServerProtocol();
