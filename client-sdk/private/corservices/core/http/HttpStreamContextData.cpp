// Lent buffers in stream order, hand-back and the notifications of one stream.
#include "corservices/core/http/HttpStreamContextData.h"

#include "corservices/core/locks/LockLevels.h"

#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/memory/Allocation.h>

#include <algorithm>

namespace corservices {

namespace {

// Stream notifications never expire: a dropped BufferWanted would stall the transfer, and a dropped
// BufferReturned would leave the host unaware of a buffer it must take back. Their number is bounded by the
// buffers lent.
constexpr std::uint64_t kNeverExpires = ~std::uint64_t(0);

}  // namespace

HttpStreamContextData::HttpStreamContextData()
    : m_lock("HttpStreamContextData::m_lock", LockLevels::EventQueueInner),
      m_lentEnd(0),
      m_contentLength(0),
      m_bufferWanted(false),
      m_canceled(false),
      m_finished(false)
{
    NotificationQueue<HttpStreamNotification>* queue =
        newObject<NotificationQueue<HttpStreamNotification>>(CORSERVICES_HERE, kNeverExpires);
    if (!queue)
        failOutOfMemory(sizeof(NotificationQueue<HttpStreamNotification>), CORSERVICES_HERE);
    m_notifications = SmartPtr<NotificationQueue<HttpStreamNotification>>(queue);
    // The one listener that popNotification and getNotificationCount read through, registered
    // before any method can push a notification.
    m_listener = m_notifications->registerListener();
    if (!m_listener.isValid())
        failOutOfMemory(sizeof(NotificationListener<HttpStreamNotification>), CORSERVICES_HERE);
}

HttpStreamContextData::~HttpStreamContextData() = default;

void HttpStreamContextData::pushBuffer(const HttpBuffer& buffer)
{
    // Declared outside the locked block so that the pointer outlives the lock and resume() can be
    // called after its release.
    SmartPtr<HttpStreamResumer> resumer;
    {
        ScopedCS hold(m_lock);
        // A refused buffer goes straight to the returned queue with size 0 and leaves m_lentEnd
        // alone, so the stream offsets of the lent buffers have no gap.
        if (buffer.getCapacity() == 0 || m_canceled || m_finished) {
            returnBuffer(buffer, 0);
            return;
        }
        // Each buffer starts where the one before it ends: capacities of 4096 and 1000 get the
        // starts 0 and 4096, and m_lentEnd becomes 5096.
        m_lent.push_back(LentBuffer{buffer, m_lentEnd});
        m_lentEnd += buffer.getCapacity();
        // Lets the next requestBuffer notify the host again.
        m_bufferWanted = false;
        resumer = m_resumer;
    }
    // The local pointer keeps the resumer alive even if finish clears m_resumer in the meantime,
    // so resume() may still be reached after the stream has finished.
    if (resumer.isValid())
        resumer->resume();
}

HttpBuffer HttpStreamContextData::popBuffer()
{
    ScopedCS hold(m_lock);
    if (m_returned.empty())
        return HttpBuffer();
    const HttpBuffer buffer = m_returned.front();
    m_returned.pop_front();
    return buffer;
}

HttpStreamNotification::Code HttpStreamContextData::popNotification()
{
    const SmartPtr<HttpStreamNotification> notification = m_listener->popNotification();
    return notification.isValid() ? notification->getCode() : HttpStreamNotification::None;
}

std::uint32_t HttpStreamContextData::getNotificationCount() const
{
    // Takes no m_lock: both pointers are set in the constructor and not reassigned afterwards.
    return m_notifications->getNotificationCount(m_listener->getId());
}

std::uint32_t HttpStreamContextData::getContentLength() const
{
    ScopedCS hold(m_lock);
    return m_contentLength;
}

void HttpStreamContextData::notifyCancel()
{
    ScopedCS hold(m_lock);
    // Only marks the stream. Lent buffers stay with the transfer, which may be copying into or out
    // of one, until it asks for a later offset or finishes.
    m_canceled = true;
}

void HttpStreamContextData::setContentLength(std::uint32_t contentLength)
{
    ScopedCS hold(m_lock);
    m_contentLength = contentLength;
}

void HttpStreamContextData::announceContentLength(std::uint32_t contentLength)
{
    ScopedCS hold(m_lock);
    m_contentLength = contentLength;
    notify(HttpStreamNotification::StatusReceived);
}

HttpEntityBuffer HttpStreamContextData::getBufferView(std::uint64_t offset, std::uint32_t size)
{
    ScopedCS hold(m_lock);
    // Asking for an offset tells the stream that everything before it has been moved, so a caller
    // must not ask ahead of bytes it still has to copy.
    returnBuffersBefore(offset);
    // After the hand-back the front buffer ends beyond the offset. If it also starts beyond it,
    // the buffer that held the offset has already been returned, as when a caller goes back to an
    // earlier offset.
    if (m_canceled || size == 0 || m_lent.empty() || offset < m_lent.front().start)
        return HttpEntityBuffer();
    const LentBuffer& lent = m_lent.front();
    const std::uint64_t inside = offset - lent.start;
    // A view stays within one buffer: offset 5000 in a buffer starting at 4096 with capacity 1000
    // is 904 bytes inside, leaving 96, so a request for 500 gets 96.
    const std::uint32_t room = static_cast<std::uint32_t>(lent.buffer.getCapacity() - inside);
    return HttpEntityBuffer{lent.buffer.getData() + inside, std::min(size, room)};
}

std::uint64_t HttpStreamContextData::getAvailableSize(std::uint64_t offset)
{
    ScopedCS hold(m_lock);
    returnBuffersBefore(offset);
    if (m_canceled || m_lent.empty() || offset < m_lent.front().start)
        return 0;
    // Lent buffers follow each other without gaps, so one subtraction covers them all.
    return m_lentEnd - offset;
}

void HttpStreamContextData::requestBuffer()
{
    ScopedCS hold(m_lock);
    // The flag holds repeated polls to a single BufferWanted until a push clears it.
    if (m_bufferWanted || m_canceled || m_finished)
        return;
    m_bufferWanted = true;
    notify(HttpStreamNotification::BufferWanted);
}

void HttpStreamContextData::setResumer(const SmartPtr<HttpStreamResumer>& resumer)
{
    ScopedCS hold(m_lock);
    m_resumer = resumer;
}

void HttpStreamContextData::finish(std::uint64_t endOffset)
{
    ScopedCS hold(m_lock);
    for (const LentBuffer& lent : m_lent) {
        // With endOffset 5000, buffers starting at 0 (capacity 4096) and 4096 (capacity 1000)
        // return with sizes 4096 and 904; one starting at or after the end returns with 0.
        const std::uint64_t used = endOffset > lent.start ? endOffset - lent.start : 0;
        returnBuffer(lent.buffer, static_cast<std::uint32_t>(std::min<std::uint64_t>(used, lent.buffer.getCapacity())));
    }
    m_lent.clear();
    m_lentEnd = endOffset;
    m_resumer = SmartPtr<HttpStreamResumer>();
    m_finished = true;
    // Pushed after the BufferReturned of each buffer that was still lent.
    notify(HttpStreamNotification::RequestRemoved);
}

void HttpStreamContextData::returnBuffersBefore(std::uint64_t offset)
{
    // A buffer whose end equals the offset goes back too, since its last byte lies just before it.
    while (!m_lent.empty() && m_lent.front().start + m_lent.front().buffer.getCapacity() <= offset) {
        returnBuffer(m_lent.front().buffer, m_lent.front().buffer.getCapacity());
        m_lent.pop_front();
    }
}

// The caller must hold m_lock. Each call queues one buffer and one BufferReturned, so the host can
// pop one buffer for each such notification.
void HttpStreamContextData::returnBuffer(HttpBuffer buffer, std::uint32_t size)
{
    buffer.setSize(size);
    m_returned.push_back(buffer);
    notify(HttpStreamNotification::BufferReturned);
}

void HttpStreamContextData::notify(HttpStreamNotification::Code code)
{
    m_notifications->pushNotification(HttpStreamNotification(code));
}

}  // namespace corservices
