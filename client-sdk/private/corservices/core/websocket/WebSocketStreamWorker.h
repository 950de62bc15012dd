// The websocket engine's worker "CSWebSocket": one library thread that runs the engine's pass over its connections
// over and over, with no pause between passes while bytes flow.
#pragma once

#include "corservices/core/threads/WorkerThreads.h"

namespace corservices {

class WebSocketEngine;

class WebSocketStreamWorker : public WorkerThreads {
public:
    explicit WebSocketStreamWorker(WebSocketEngine& engine);
    ~WebSocketStreamWorker() override;

protected:
    void work() override;

private:
    WebSocketEngine& m_engine;
};

}  // namespace corservices
