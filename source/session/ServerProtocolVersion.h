// The protocol number the game server announced when it accepted the logon. Several item and
// inventory rules apply only to servers of the extended protocol.
#pragma once

#include <cstdint>

// What the client assumes until a server has announced its number.
inline constexpr int32_t kDefaultServerProtocolVersion = 15;
// Servers at or above this number speak the extended protocol (dungeon items, the alternative fist,
// the punch button's tool icon).
inline constexpr int32_t kExtendedServerProtocolVersion = 999999;

int32_t GetServerProtocolVersion();
void SetServerProtocolVersion(int32_t version);

// GetServerProtocolVersion() >= kExtendedServerProtocolVersion.
bool IsExtendedServerProtocol();
