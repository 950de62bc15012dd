// The worker's pass over one stream: read everything the socket has, answer what needs an answer, write what is
// queued, then look at the clock. Sending a close stops data from going out; the stream ends once the answer to a
// server's close went out, when the server answers our close, when the wait for it runs out, or at once when the
// connection breaks.
#include "corservices/core/websocket/WebSocketStream.h"

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/network/Socket.h"
#include "corservices/core/websocket/HYBIHeader.h"
#include "corservices/core/websocket/WebSocketBufferPool.h"
#include "corservices/core/websocket/WebSocketProtocol.h"
#include "corservices/core/websocket/WebSocketWakeUp.h"

#include <corservices/core/memory/Allocation.h>

#include <algorithm>
#include <utility>

namespace corservices {

namespace {

// The read buffer of this size lives on the worker's stack in readIncoming, so a larger value also
// needs a larger stack.
constexpr std::size_t kReadChunk = 64 * 1024;
// Reads of one pass: at most 1 MiB before the stream writes and looks at its timers, however fast the server sends.
constexpr int kMaxReadsPerPass = 16;
// The liveness margin beyond two ping intervals: the interval itself, at most this.
constexpr std::uint64_t kMaxLivenessMarginMsec = 10000;

}  // namespace

// A new stream is in phase Open although it has no socket yet. The null m_socket is what marks it
// as not opened, so queueFrame, requestClose and process test the pointer as well as the phase.
WebSocketStream::WebSocketStream(const WebSocketConnectionOptions& options)
    : m_options(options),
      m_pool(newObject<WebSocketBufferPool>(CORSERVICES_HERE)),
      m_parser(options.m_maxMessageBytes, m_pool.getPtr()),
      m_socket(nullptr),
      m_connected(false),
      m_abortRequested(false),
      m_finished(false),
      m_closeCode(0),
      m_inputPending(false),
      m_hadTraffic(false),
      m_lock("WebSocketStream::m_lock", LockLevels::Innermost),
      m_phase(Phase::Open),
      m_finishWhenFlushed(false),
      m_closeDeadline(0),
      m_lastReceiveTime(0),
      m_lastPingTime(0),
      m_lastWriteProgress(0),
      m_pingCount(0),
      m_queuedPongs(0)
{
}

// The socket belongs to the stream from attach on. finish only closes it; the object stays until
// here, so getHandle and getPollEvents still have a valid pointer after the end.
WebSocketStream::~WebSocketStream()
{
    deleteObject(m_socket, CORSERVICES_HERE);
}

void WebSocketStream::setConnected(bool connected)
{
    // The request is set before m_connected changes and is not cleared again in this class. An
    // attach that comes later therefore leaves the stream not connected, and its first process
    // pass ends it with 1006.
    if (!connected)
        m_abortRequested.store(true);
    m_connected.store(connected);
    if (!connected)
        wakeWorker();
}

void WebSocketStream::setWakeUp(const SmartPtr<WebSocketWakeUp>& wakeUp)
{
    ScopedCS hold(m_lock);
    m_wakeUp = wakeUp;
}

// The pointer is copied under the lock and signalled after its release. The copy keeps the object
// alive if setWakeUp replaces the member in between.
void WebSocketStream::wakeWorker()
{
    SmartPtr<WebSocketWakeUp> wakeUp;
    {
        ScopedCS hold(m_lock);
        wakeUp = m_wakeUp;
    }
    if (wakeUp.isValid())
        wakeUp->signal();
}

// Both clocks start at the moment of attaching, so the first ping is due one interval later and
// silence is not counted from zero. The first bytes are only stored here, because the parser is
// fed on the worker by readIncoming.
void WebSocketStream::attach(Socket* socket, const Vector<unsigned char>& firstBytes)
{
    const std::uint64_t now = ClockSteady::getTimeMilli();
    ScopedCS hold(m_lock);
    m_socket = socket;
    m_firstBytes = firstBytes;
    m_lastReceiveTime = now;
    m_lastPingTime = now;
    m_connected.store(!m_abortRequested.load());
}

// A null result means no memory or a stream that does not send. Otherwise the ticket stays Pending
// until flushOutgoing settles it as Sent or finish settles it as Failed.
SmartPtr<WebSocketStream::WriteTicket> WebSocketStream::queueFrame(const SmartPtr<WebSocketBuffer>& frame)
{
    SmartPtr<WriteTicket> ticket(newObject<WriteTicket>(CORSERVICES_HERE));
    if (!ticket.isValid())
        return ticket;
    {
        ScopedCS hold(m_lock);
        // The phase is tested under the same lock that covers the push, so no data frame can slip
        // into the queue behind a close frame.
        if (m_phase != Phase::Open || m_finished.load() || !m_socket)
            return SmartPtr<WriteTicket>();
        pushOutgoingLocked(Outgoing{frame, 0, ticket, 0});
    }
    wakeWorker();
    return ticket;
}

void WebSocketStream::requestClose(std::uint16_t code)
{
    const std::uint64_t now = ClockSteady::getTimeMilli();
    {
        ScopedCS hold(m_lock);
        if (m_socket) {
            // Only the first close counts: a second call, or one after the server's close, finds
            // the phase Closing and leaves the code and the deadline as they are.
            if (m_phase == Phase::Open && !m_finished.load())
                startCloseLocked(code, now);
            if (m_wakeUp.isValid())
                m_wakeUp->signal();
            return;
        }
    }
    // Never opened: there is nobody to say goodbye to, and no message to deliver first.
    finish(code);
    reportFinished();
}

void WebSocketStream::pushOutgoingLocked(const Outgoing& outgoing)
{
    // The stall clock starts when the queue stops being empty. Without this, the first frame after
    // a long idle time would be measured from the last write, perhaps minutes ago, and checkTimers
    // would call the connection stalled at once.
    if (m_outgoing.empty())
        m_lastWriteProgress = ClockSteady::getTimeMilli();
    m_outgoing.push_back(outgoing);
}

void WebSocketStream::queueControlLocked(std::uint8_t opcode, const unsigned char* payload, std::uint64_t size)
{
    // A frame that cannot be built is not queued. For a close the phase still moves on in
    // startCloseLocked, and the deadline then ends the stream.
    HYBIHeader header;
    if (!header.buildClientFrame(opcode, payload, size))
        return;
    // Our own ping that has not started to go out is replaced by the newer one: the server owes an answer to the
    // latest only. Pongs are replaced only past their bound, the newest waiting one, so the pongs that go out still
    // answer their pings in order and the latest ping is always answered.
    const bool replaceable = opcode == WebSocketOpcode::Ping ||
                             (opcode == WebSocketOpcode::Pong && m_queuedPongs >= kMostQueuedPongs);
    if (replaceable) {
        // The search runs from the back and takes only a frame with offset 0, since one that is
        // partly written must be completed byte for byte. With 128 pongs waiting, the next one
        // overwrites the last of them and m_queuedPongs stays at 128. If nothing matches, the
        // frame is appended below.
        for (auto waiting = m_outgoing.rbegin(); waiting != m_outgoing.rend(); ++waiting) {
            if (waiting->opcode == opcode && waiting->offset == 0) {
                waiting->frame = header.getBuffer();
                return;
            }
        }
    }
    if (opcode == WebSocketOpcode::Pong)
        ++m_queuedPongs;
    pushOutgoingLocked(Outgoing{header.getBuffer(), 0, SmartPtr<WriteTicket>(), opcode});
}

void WebSocketStream::startCloseLocked(std::uint16_t code, std::uint64_t now)
{
    // The code goes out high byte first: 1000 is 0x03E8, so the payload is 0x03 0xE8.
    const unsigned char payload[2] = {static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code)};
    // A close without a code is answered without one.
    queueControlLocked(WebSocketOpcode::Close, payload, code == WebSocketCloseCode::NoStatus ? 0 : sizeof(payload));
    // From here queueFrame refuses data and pings are no longer answered. The stored code is what
    // the stream reports if the connection drops or the deadline passes before the handshake is
    // complete.
    m_phase = Phase::Closing;
    m_closeCode.store(code);
    m_closeDeadline = now + m_options.m_closeWaitMsec;
}

int WebSocketStream::getHandle() const
{
    return m_socket ? m_socket->getHandle() : -1;
}

short WebSocketStream::getPollEvents()
{
    ScopedCS hold(m_lock);
    // Writability is asked for only while something is queued. An idle socket is nearly always
    // writable, so asking without need would keep the worker from ever waiting.
    return m_socket ? m_socket->getPollEvents(!m_outgoing.empty()) : 0;
}

void WebSocketStream::process(std::uint64_t now, Vector<SmartPtr<WebSocketBuffer>>& messages)
{
    m_hadTraffic = false;
    if (m_finished.load() || !m_socket)
        return;
    // An attached stream that reads as not connected before it has finished was cancelled through
    // setConnected(false). It ends without a close frame, and frames still queued are settled as
    // Failed.
    if (!m_connected.load()) {
        finish(WebSocketCloseCode::Abnormal);
        return;
    }
    // Reading comes before writing so that a pong or an answering close queued by this pass can go
    // out in it too. A ping queued by checkTimers comes after the flush and waits for the next
    // pass.
    readIncoming(now, messages);
    if (m_finished.load())
        return;
    flushOutgoing();
    if (!m_finished.load())
        checkTimers(now);
}

void WebSocketStream::readIncoming(std::uint64_t now, Vector<SmartPtr<WebSocketBuffer>>& messages)
{
    Vector<WebSocketFrameParser::Event> events;
    // Bytes that came along with the handshake are parsed once, ahead of anything read from the
    // socket. Their events are handled in the first round of the loop, so they are delivered even
    // if the socket has nothing more.
    if (!m_firstBytes.empty()) {
        m_parser.feed(m_firstBytes.data(), m_firstBytes.size(), events);
        m_firstBytes = Vector<unsigned char>();
    }
    unsigned char buffer[kReadChunk];
    m_inputPending = false;
    for (int reads = 0;; ++reads) {
        if (!events.empty()) {
            ScopedCS hold(m_lock);
            handleEventsLocked(events, now, messages);
        }
        events.clear();
        if (m_finished.load())
            return;
        // The bound is tested after the events are handled, so what the sixteenth read completed
        // is not lost. Pending input is assumed here without asking the socket; at worst the next
        // pass reads nothing.
        if (reads == kMaxReadsPerPass) {
            m_inputPending = true;
            return;
        }
        SocketError::Enum error = SocketError::NoError;
        const long got = m_socket->read(buffer, sizeof(buffer), error);
        if (got == 0)
            return;
        if (got < 0) {
            bool closing;
            {
                ScopedCS hold(m_lock);
                // Once a close was queued or sent, losing the connection is an expected end: no
                // warning is logged, and the code of that close is reported instead of 1006. After
                // requestClose(1000), a failed read thus ends with 1000.
                closing = m_phase == Phase::Closing;
            }
            if (!closing) {
                CORSERVICES_LOG(LogLevel::Warning, LogCategory::Websocket,
                                "Websocket connection to " << URLInfo::getLoggableUrl(m_options.m_url)
                                                           << " lost: " << SocketError::getString(error));
            }
            finish(closing ? m_closeCode.load() : std::uint16_t(WebSocketCloseCode::Abnormal));
            return;
        }
        m_hadTraffic = true;
        // Once the parse is over (the server's close or a broken frame) the rest is not read.
        if (!m_parser.isOver())
            m_parser.feed(buffer, static_cast<std::size_t>(got), events);
    }
}

void WebSocketStream::handleEventsLocked(Vector<WebSocketFrameParser::Event>& events, std::uint64_t now,
                                         Vector<SmartPtr<WebSocketBuffer>>& messages)
{
    m_lastReceiveTime = now;
    for (WebSocketFrameParser::Event& event : events)
        handleEventLocked(event, now, messages);
}

void WebSocketStream::handleEventLocked(WebSocketFrameParser::Event& event, std::uint64_t now,
                                        Vector<SmartPtr<WebSocketBuffer>>& messages)
{
    switch (event.kind) {
    // The phase is not checked, so messages that arrive after our close and before the server's
    // are still delivered. The payload is moved out of the event rather than copied. If the buffer
    // cannot be allocated, only this message is lost and the stream goes on.
    case WebSocketFrameParser::Event::Message: {
        WebSocketBuffer* buffer =
            newObject<WebSocketBuffer>(CORSERVICES_HERE, event.messageKind, std::move(event.payload), m_pool);
        if (buffer)
            messages.push_back(SmartPtr<WebSocketBuffer>(buffer));
        else
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Websocket, "No memory for a websocket message; dropped");
        return;
    }
    case WebSocketFrameParser::Event::Ping:
        // Nothing may follow a close frame, so a ping that arrives while closing gets no pong.
        if (m_phase == Phase::Open)
            queueControlLocked(WebSocketOpcode::Pong, event.payload.data(), event.payload.size());
        return;
    case WebSocketFrameParser::Event::Pong:
        // The arrival itself is what matters, and handleEventsLocked has already noted its time.
        // The payload is not compared with the ping that was sent.
        return;
    case WebSocketFrameParser::Event::Close:
        // The server's own code is sent back, or an empty close when it gave none. If our close is
        // already under way, no second one is queued.
        if (m_phase == Phase::Open) {
            startCloseLocked(event.closeCode, now);
            m_finishWhenFlushed = true;
        } else {
            // The answer to our close: the stream ends as soon as what is queued has gone.
            m_finishWhenFlushed = true;
        }
        return;
    case WebSocketFrameParser::Event::Failure:
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Websocket,
                        "Websocket server " << URLInfo::getLoggableUrl(m_options.m_url)
                                            << " broke the protocol; closing with " << event.closeCode);
        // When a close is already queued or sent it serves as the answer, and its code remains the
        // one reported.
        if (m_phase == Phase::Open)
            startCloseLocked(event.closeCode, now);
        m_finishWhenFlushed = true;
        return;
    }
}

void WebSocketStream::flushOutgoing()
{
    bool broken = false;
    bool done = false;
    {
        ScopedCS hold(m_lock);
        // The loop writes until the queue is empty or the socket takes no more. If 400 bytes of a
        // 1000-byte frame are taken, the offset becomes 400 and the next write offers the
        // remaining 600, in this pass or a later one.
        while (!m_outgoing.empty()) {
            Outgoing& front = m_outgoing.front();
            SocketError::Enum error = SocketError::NoError;
            const std::uint64_t size = front.frame->getSize();
            const long sent = m_socket->write(front.frame->getData() + front.offset, size - front.offset, error);
            if (sent < 0) {
                broken = true;
                break;
            }
            if (sent == 0)
                break;
            m_hadTraffic = true;
            m_lastWriteProgress = ClockSteady::getTimeMilli();
            front.offset += static_cast<std::uint64_t>(sent);
            if (front.offset < size)
                continue;
            // Sent means that the socket took the last byte, not that the server received it. The
            // ticket is settled before pop_front because front refers into the queue.
            if (front.ticket.isValid())
                front.ticket->settle(WriteTicket::Sent);
            if (front.opcode == WebSocketOpcode::Pong)
                --m_queuedPongs;
            m_outgoing.pop_front();
        }
        // The result is taken under the lock, but finish runs after its release because it takes
        // the lock itself. This also holds when the queue was empty from the start, for example
        // when our close went out in an earlier pass.
        done = m_finishWhenFlushed && m_outgoing.empty();
    }
    if (broken) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Websocket,
                        "Websocket connection to " << URLInfo::getLoggableUrl(m_options.m_url)
                                                   << " lost while sending");
        finish(WebSocketCloseCode::Abnormal);
        return;
    }
    if (done)
        finish(m_closeCode.load());
}

void WebSocketStream::checkTimers(std::uint64_t now)
{
    const std::uint64_t interval = m_options.m_pingIntervalMsec;
    bool lost = false;
    bool writeStalled = false;
    bool closeTimedOut = false;
    {
        // The min calls in this block keep the unsigned subtraction from wrapping. now was taken
        // before the pass wrote anything, so with now at 5000 and m_lastWriteProgress at 5003 the
        // difference is 0 and not a huge number. The stall check applies in both phases.
        ScopedCS hold(m_lock);
        // A peer that takes nothing for that long is as good as gone.
        writeStalled = !m_outgoing.empty() && now - std::min(now, m_lastWriteProgress) > m_options.m_timeoutMsec;
        if (m_phase == Phase::Closing) {
            closeTimedOut = now >= m_closeDeadline;
        } else if (interval > 0) {
            const std::uint64_t silence = now - std::min(now, m_lastReceiveTime);
            // With an interval of 30000 ms the limit is 60000 + 10000 = 70000 ms; with 4000 ms it
            // is 8000 + 4000 = 12000 ms. An interval of 0 turns off both the pings and this check.
            lost = silence > 2 * interval + std::min(interval, kMaxLivenessMarginMsec);
            if (!lost && now - std::min(now, m_lastPingTime) >= interval) {
                ++m_pingCount;
                // The ping carries its running number, high byte first: number 258 gives the bytes
                // 0, 0, 1, 2.
                const unsigned char payload[4] = {
                    static_cast<unsigned char>(m_pingCount >> 24), static_cast<unsigned char>(m_pingCount >> 16),
                    static_cast<unsigned char>(m_pingCount >> 8), static_cast<unsigned char>(m_pingCount)};
                queueControlLocked(WebSocketOpcode::Ping, payload, sizeof(payload));
                m_lastPingTime = now;
            }
        }
    }
    // A stalled or silent connection is tested before the close deadline, so when both apply in
    // one pass the stream ends with 1006 and not with the code of the close.
    if (writeStalled) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Websocket,
                        "Websocket connection to " << URLInfo::getLoggableUrl(m_options.m_url)
                                                   << " lost: nothing could be sent for " << m_options.m_timeoutMsec << " ms");
        finish(WebSocketCloseCode::Abnormal);
        return;
    }
    if (lost) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Websocket,
                        "Websocket connection to " << URLInfo::getLoggableUrl(m_options.m_url)
                                                   << " lost: nothing came for " << (2 * interval) << " ms and more");
        finish(WebSocketCloseCode::Abnormal);
        return;
    }
    if (closeTimedOut)
        finish(m_closeCode.load());
}

void WebSocketStream::abort()
{
    // If the stream has already finished, this call changes nothing and the earlier code stays.
    // The stream then reads as not connected at once, without waiting for a pass to deliver
    // messages.
    finish(WebSocketCloseCode::Abnormal);
    reportFinished();
}

void WebSocketStream::finish(std::uint16_t code)
{
    // The first end wins: later calls return here, so the code is not overwritten and the socket
    // is not closed twice.
    if (m_finished.load())
        return;
    Queue<Outgoing> pending;
    {
        ScopedCS hold(m_lock);
        // The queue is emptied and the phase set in one locked step. After that queueFrame adds
        // nothing, so no ticket can be left Pending in a queue that is no longer written. The
        // tickets are settled on the local copy, outside the lock.
        pending.swap(m_outgoing);
        m_queuedPongs = 0;
        m_phase = Phase::Closing;
    }
    for (Outgoing& outgoing : pending) {
        if (outgoing.ticket.isValid())
            outgoing.ticket->settle(WriteTicket::Failed);
    }
    if (m_socket) {
        // The notice has to go first, since a closed socket can send nothing.
        m_socket->sendCloseNotify();
        m_socket->close();
    }
    m_closeCode.store(code);
    CORSERVICES_LOG(LogLevel::Info, LogCategory::Websocket,
                    "Websocket connection to " << URLInfo::getLoggableUrl(m_options.m_url) << " closed with " << code);
    // This is stored last: a thread that sees isFinished() then also finds the final close code
    // and settled tickets. m_connected is left alone until reportFinished, so that the last
    // messages can be delivered first.
    m_finished.store(true);
}

}  // namespace corservices
