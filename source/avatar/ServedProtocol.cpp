/*
 * Forwards to the session's getter, so including this header pulls in no session code.
 */
#include "avatar/ServedProtocol.h"

#include "session/ServerProtocolVersion.h"

int32_t ServedProtocolVersion() { return GetServerProtocolVersion(); }
