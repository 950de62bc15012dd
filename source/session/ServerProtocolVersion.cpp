// The server's protocol number; see ServerProtocolVersion.h.
#include "session/ServerProtocolVersion.h"

namespace {

// Written only on the game thread when a logon is accepted.
int32_t g_serverProtocolVersion = 0;

}  // namespace

int32_t GetServerProtocolVersion() { return g_serverProtocolVersion; }

void SetServerProtocolVersion(int32_t version) { g_serverProtocolVersion = version; }

bool IsExtendedServerProtocol() { return g_serverProtocolVersion >= kExtendedServerProtocolVersion; }
