// Sends one message over an open connection: the frame is built (masked with a fresh key) and handed to the
// engine's worker, and the job waits until it went out or the connection ended. Cancelling it ends the connection:
// a frame cut short would leave the stream unreadable for the server.
#pragma once

#include "corservices/core/tasks/JobAsync.h"
#include "corservices/core/websocket/HYBIHeader.h"
#include "corservices/core/websocket/WebSocketFrame.h"
#include "corservices/core/websocket/WebSocketStream.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/SmartPtr.h>

namespace corservices {

class JobWebSocketWriteStream : public JobAsync<void*> {
public:
    JobWebSocketWriteStream(AsyncResultInternal<void*>& callerResult, const SmartPtr<WebSocketStream>& stream,
                            WebSocketFrame::Enum kind, const Vector<unsigned char>& bytes);
    ~JobWebSocketWriteStream() override;

protected:
    void cancelImpl() override;

private:
    void write();
    void waitWritten();

    SmartPtr<WebSocketStream> m_stream;
    WebSocketFrame::Enum m_kind;
    Vector<unsigned char> m_bytes;
    HYBIHeader m_header;
    SmartPtr<WebSocketStream::WriteTicket> m_ticket;
};

}  // namespace corservices
