// The frame's header is released as soon as the write is over, whether it went out or not.
#include "corservices/core/websocket/JobWebSocketWriteStream.h"

#include "corservices/core/http/HttpErrors.h"

namespace corservices {

namespace {

constexpr std::uint64_t kWritePollMilliseconds = 5;

}  // namespace

JobWebSocketWriteStream::JobWebSocketWriteStream(AsyncResultInternal<void*>& callerResult,
                                                 const SmartPtr<WebSocketStream>& stream, WebSocketFrame::Enum kind,
                                                 const Vector<unsigned char>& bytes)
    : JobAsync<void*>(callerResult, Job::Step(&JobWebSocketWriteStream::write, "JobWebSocketWriteStream::write"), 0),
      m_stream(stream),
      m_kind(kind),
      m_bytes(bytes)
{
}

JobWebSocketWriteStream::~JobWebSocketWriteStream() = default;

void JobWebSocketWriteStream::write()
{
    if (!m_header.buildClientFrame(static_cast<std::uint8_t>(m_kind), m_bytes.data(), m_bytes.size())) {
        reportError(ErrorDetails(HttpErrors::TRANSFER_FAILED, "The websocket frame could not be built", CORSERVICES_HERE));
        return;
    }
    m_ticket = m_stream->queueFrame(m_header.getBuffer());
    if (!m_ticket.isValid()) {
        m_header.reset();
        reportError(ErrorDetails(HttpErrors::CONNECTION_FAILED, "The websocket connection is closed", CORSERVICES_HERE));
        return;
    }
    setStep(&JobWebSocketWriteStream::waitWritten, "JobWebSocketWriteStream::waitWritten");
}

void JobWebSocketWriteStream::waitWritten()
{
    const WebSocketStream::WriteTicket::State state = m_ticket->getState();
    if (state == WebSocketStream::WriteTicket::Pending) {
        setToWaiting(kWritePollMilliseconds);
        return;
    }
    m_header.reset();
    if (state == WebSocketStream::WriteTicket::Failed) {
        reportError(ErrorDetails(HttpErrors::CONNECTION_FAILED, "The websocket connection ended before the message went out",
                                 CORSERVICES_HERE));
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

void JobWebSocketWriteStream::cancelImpl()
{
    m_stream->setConnected(false);
}

}  // namespace corservices
