// Which opcodes and close codes a peer may use.
#include "corservices/core/websocket/WebSocketProtocol.h"

namespace corservices {

bool WebSocketOpcode::isKnown(std::uint8_t opcode)
{
    switch (opcode) {
    case Continuation:
    case Text:
    case Binary:
    case Close:
    case Ping:
    case Pong:
        return true;
    default:
        return false;
    }
}

bool WebSocketCloseCode::isValidOnWire(std::uint16_t code)
{
    // 1004 is reserved, and 1005 and 1006 only ever describe a close locally; 1000-1014 are the registered codes
    // and 3000-4999 belong to libraries and applications.
    if (code >= 3000 && code <= 4999)
        return true;
    return code >= Normal && code <= 1014 && code != 1004 && code != NoStatus && code != Abnormal;
}

}  // namespace corservices
