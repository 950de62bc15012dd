// Ends the websocket worker's wait on its sockets at once when a job has queued something to send or asked for a
// close, so that a write never waits for the worker's poll period. Shared by the engine and its streams, which may
// outlive it: the descriptor goes with the last holder.
#pragma once

#include <corservices/core/memory/RefCountedObject.h>

namespace corservices {

class WebSocketWakeUp : public RefCountedObject {
public:
    WebSocketWakeUp();
    ~WebSocketWakeUp() override;
    WebSocketWakeUp(const WebSocketWakeUp&) = delete;
    WebSocketWakeUp& operator=(const WebSocketWakeUp&) = delete;

    // Any thread.
    void signal();
    // The worker, after its wait: takes every signal given so far.
    void drain();
    // The descriptor to poll for reading; -1 when the system gave none (the worker then just waits its period).
    int getHandle() const { return m_handle; }

private:
    int m_handle;
};

}  // namespace corservices
