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
    // While bytes flow, pass follows pass without the pool's pause, which would cap a connection at what one pass
    // reads per pause; a quiet pass (its wait on the sockets ran out) hands back to the pool's loop.
    while (m_engine.processStreams() && isRunning()) {
    }
}

}  // namespace corservices
