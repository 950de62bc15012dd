// The worker writes to sockets through OpenSSL, whose writes can raise SIGPIPE: each of its threads blocks it once.
#include "corservices/core/websocket/WebSocketStreamWorker.h"

#include "corservices/core/threads/BrokenPipeSignal.h"
#include "corservices/core/websocket/WebSocketEngine.h"

namespace corservices {

WebSocketStreamWorker::WebSocketStreamWorker(WebSocketEngine& engine) : WorkerThreads("CSWebSocket"), m_engine(engine) {}

WebSocketStreamWorker::~WebSocketStreamWorker()
{
    stop();
}

void WebSocketStreamWorker::work()
{
    static thread_local const bool signalBlocked = (blockBrokenPipeSignal(), true);
    (void)signalBlocked;
    m_engine.processStreams();
}

}  // namespace corservices
