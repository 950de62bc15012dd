// Closes one connection: our close goes out and the job waits until the server answered it, the wait for the
// answer ran out, or the connection broke. It succeeds in every case: afterwards the connection is closed.
#pragma once

#include "corservices/core/tasks/JobSequence.h"

#include <corservices/core/memory/SmartPtr.h>

#include <cstdint>

namespace corservices {

class WebSocketStream;

class JobWebSocketCloseConnection : public JobSequence<void*> {
public:
    JobWebSocketCloseConnection(AsyncResultInternal<void*>& callerResult, const SmartPtr<WebSocketStream>& stream,
                                std::uint16_t code);
    ~JobWebSocketCloseConnection() override;

private:
    void closeStream();
    void waitClosed();

    SmartPtr<WebSocketStream> m_stream;
    std::uint16_t m_code;
};

}  // namespace corservices
