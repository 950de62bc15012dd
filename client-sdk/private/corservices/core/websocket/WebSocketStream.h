// The live side of one websocket connection after its handshake: its socket, the parser of what the server sends,
// the frames waiting to go out, and its timers (pings, liveness, the wait for the server's close). All socket work
// happens on the engine's worker thread "CSWebSocket" (process); jobs on other threads only queue frames and ask
// for the close, under the stream's lock.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/websocket/WebSocketBuffer.h"
#include "corservices/core/websocket/WebSocketConnectionOptions.h"
#include "corservices/core/websocket/WebSocketFrameParser.h"

#include <corservices/core/containers/Queue.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class Socket;
class WebSocketBufferPool;
class WebSocketWakeUp;

class WebSocketStream : public RefCountedObject {
public:
    // What became of one frame queued by a job.
    class WriteTicket : public RefCountedObject {
    public:
        enum State : std::int32_t { Pending, Sent, Failed };

        State getState() const { return m_state.load(); }
        void settle(State state) { m_state.store(state); }

    private:
        std::atomic<State> m_state{Pending};
    };

    // Each ping of the server gets its own pong, in order. Past this many pongs waiting to go out, a new one takes
    // the place of the newest that has not started (a pong may answer only the latest ping), so a server that
    // floods pings and reads nothing holds at most this many pongs of at most 131 bytes in the queue.
    static constexpr std::uint32_t kMostQueuedPongs = 128;

    explicit WebSocketStream(const WebSocketConnectionOptions& options);
    ~WebSocketStream() override;

    const WebSocketConnectionOptions& getOptions() const { return m_options; }

    // Marks the stream connected or not. Marking it not connected also asks a set-up under way to stop, and ends
    // an open connection at once, without a close handshake (a cancelled write may have left half a frame).
    virtual void setConnected(bool connected);
    bool isConnected() const { return m_connected.load(); }
    // Whether a set-up under way must stop.
    const std::atomic<bool>& getAbortRequest() const { return m_abortRequested; }

    // Takes the socket of a finished set-up and the bytes that came after the handshake; the stream is open.
    void attach(Socket* socket, const Vector<unsigned char>& firstBytes);
    // What ends the worker's wait when a job wants something of the stream.
    void setWakeUp(const SmartPtr<WebSocketWakeUp>& wakeUp);

    // Queues a whole frame (built by HYBIHeader) to go out after those queued before; null when the stream no
    // longer sends.
    SmartPtr<WriteTicket> queueFrame(const SmartPtr<WebSocketBuffer>& frame);
    // Starts the close handshake with `code`, once; the stream ends when the server answers or the wait runs out.
    void requestClose(std::uint16_t code);
    bool isFinished() const { return m_finished.load(); }
    // The code the connection ended with: the server's or ours, 1006 when it ended without a close.
    std::uint16_t getCloseCode() const { return m_closeCode.load(); }

    // On the worker: the handle to poll and the events to poll it for.
    int getHandle() const;
    short getPollEvents();
    // On the worker: reads what arrived (a bounded amount per pass), answers the server, sends what is queued and
    // checks the timers. Whole messages are appended to `messages`. A stream that ends in the pass still reads as
    // connected until reportFinished: its last messages reach their queue first.
    void process(std::uint64_t now, Vector<SmartPtr<WebSocketBuffer>>& messages);
    // On the worker: the last pass stopped at its bound with bytes still waiting; the next one should not wait.
    bool hasPendingInput() const { return m_inputPending; }
    // On the worker: the last pass received or sent bytes, so more traffic is likely to follow at once.
    bool hadTraffic() const { return m_hadTraffic; }
    // On the worker, once the messages of the pass that ended the stream were delivered: it reads as not connected.
    void reportFinished() { m_connected.store(false); }
    // Ends the connection now (the engine stops); on the worker, or once the worker has stopped.
    void abort();

private:
    struct Outgoing {
        SmartPtr<WebSocketBuffer> frame;
        std::uint64_t offset;
        SmartPtr<WriteTicket> ticket;
        // The control frame's opcode; 0 for the jobs' data frames.
        std::uint8_t opcode;
    };

    enum class Phase {
        Open,
        // A close frame is queued or sent: no data goes out any more.
        Closing,
    };

    void wakeWorker();
    // Under the lock: the queue gets a frame.
    void pushOutgoingLocked(const Outgoing& outgoing);
    void queueControlLocked(std::uint8_t opcode, const unsigned char* payload, std::uint64_t size);
    void startCloseLocked(std::uint16_t code, std::uint64_t now);
    void readIncoming(std::uint64_t now, Vector<SmartPtr<WebSocketBuffer>>& messages);
    // Under the lock: what one read brought.
    void handleEventsLocked(Vector<WebSocketFrameParser::Event>& events, std::uint64_t now,
                            Vector<SmartPtr<WebSocketBuffer>>& messages);
    void handleEventLocked(WebSocketFrameParser::Event& event, std::uint64_t now,
                           Vector<SmartPtr<WebSocketBuffer>>& messages);
    void flushOutgoing();
    void checkTimers(std::uint64_t now);
    void finish(std::uint16_t code);

    const WebSocketConnectionOptions m_options;
    // Before the parser, which receives into its storage.
    SmartPtr<WebSocketBufferPool> m_pool;
    WebSocketFrameParser m_parser;
    Socket* m_socket;
    std::atomic<bool> m_connected;
    std::atomic<bool> m_abortRequested;
    std::atomic<bool> m_finished;
    std::atomic<std::uint16_t> m_closeCode;
    Vector<unsigned char> m_firstBytes;
    bool m_inputPending;
    bool m_hadTraffic;

    // Guards what follows.
    CriticalSection m_lock;
    Queue<Outgoing> m_outgoing;
    SmartPtr<WebSocketWakeUp> m_wakeUp;
    Phase m_phase;
    // After a close of the server's or a protocol failure, the stream ends once the answering close went out.
    bool m_finishWhenFlushed;
    std::uint64_t m_closeDeadline;
    std::uint64_t m_lastReceiveTime;
    std::uint64_t m_lastPingTime;
    // When the frame at the front of the queue last moved, or came to the front.
    std::uint64_t m_lastWriteProgress;
    std::uint32_t m_pingCount;
    // The pongs in m_outgoing.
    std::uint32_t m_queuedPongs;
};

}  // namespace corservices
