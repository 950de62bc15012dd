// The close handshake itself runs on the engine's worker; the job only starts it and watches for its end.
#include "corservices/core/websocket/JobWebSocketCloseConnection.h"

#include "corservices/core/websocket/WebSocketStream.h"

namespace corservices {

namespace {

constexpr std::uint64_t kClosePollMilliseconds = 10;

}  // namespace

JobWebSocketCloseConnection::JobWebSocketCloseConnection(AsyncResultInternal<void*>& callerResult,
                                                         const SmartPtr<WebSocketStream>& stream, std::uint16_t code)
    : JobSequence<void*>(callerResult,
                         Job::Step(&JobWebSocketCloseConnection::closeStream, "JobWebSocketCloseConnection::closeStream"),
                         0),
      m_stream(stream),
      m_code(code)
{
}

JobWebSocketCloseConnection::~JobWebSocketCloseConnection() = default;

void JobWebSocketCloseConnection::closeStream()
{
    m_stream->requestClose(m_code);
    setStep(&JobWebSocketCloseConnection::waitClosed, "JobWebSocketCloseConnection::waitClosed");
}

void JobWebSocketCloseConnection::waitClosed()
{
    if (!m_stream->isFinished()) {
        setToWaiting(kClosePollMilliseconds);
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

}  // namespace corservices
