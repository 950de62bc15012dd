// The set-up of one websocket connection, run on the name-resolution thread: the name resolved, the TCP connection
// made (directly, or through a tunnel of the configured proxy), TLS for "wss" with the HTTP engine's trust settings,
// then the upgrade handshake. Every wait is bounded by the connection's time-out and ends early on a cancel request.
#pragma once

#include "corservices/core/websocket/WebSocketConnectionOptions.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/errors/Errors.h>
#include <corservices/core/types/String.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class HttpEngineConfig;
class Socket;

class WebSocketConnector {
public:
    struct Outcome {
        // 0 with a connected socket, else the error code (the HTTP layer's codes) and its message.
        Errors::ErrorCode code = Errors::SUCCESS;
        String message;
        // A refused upgrade: the server's status and the start of its body.
        std::uint32_t status = 0;
        String body;
        // The caller's on success.
        Socket* socket = nullptr;
        // Bytes the server sent after its answer: the first frames.
        Vector<unsigned char> firstBytes;
    };

    static Outcome connect(const WebSocketConnectionOptions& options, const HttpEngineConfig& config,
                           const std::atomic<bool>* cancel);
};

}  // namespace corservices
