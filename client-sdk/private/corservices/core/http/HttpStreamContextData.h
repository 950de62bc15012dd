// The state shared by every copy of a stream context and by its transfer: the buffers the host lent, in stream
// order (each covers the stream bytes from its start offset on, as far as its capacity), the buffers handed back,
// the content length and the notifications. Guarded by its own lock: the host works on it from its threads while
// the transfer reads and fills buffers on the engine's.
//
// A buffer is handed back once the transfer asks for a stream offset beyond it (its bytes have been moved by
// then), or when the request ends. Buffers are handed back by the transfer side only, so a buffer the transfer
// is copying into or out of is never in the host's hands.
#pragma once

#include "corservices/core/http/HttpEntityBuffer.h"
#include "corservices/core/http/HttpStreamResumer.h"
#include "corservices/core/notifications/NotificationListener.h"
#include "corservices/core/notifications/NotificationQueue.h"

#include <corservices/core/containers/Queue.h>
#include <corservices/core/http/HttpBuffer.h>
#include <corservices/core/http/HttpStreamNotification.h>
#include <corservices/core/locks/CriticalSection.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>

#include <cstdint>

namespace corservices {

class HttpStreamContextData : public RefCountedObject {
public:
    HttpStreamContextData();
    ~HttpStreamContextData() override;
    HttpStreamContextData(const HttpStreamContextData&) = delete;
    HttpStreamContextData& operator=(const HttpStreamContextData&) = delete;

    // The host's side.
    void pushBuffer(const HttpBuffer& buffer);
    HttpBuffer popBuffer();
    HttpStreamNotification::Code popNotification();
    std::uint32_t getNotificationCount() const;
    std::uint32_t getContentLength() const;
    void notifyCancel();

    // The transfer's side.
    void setContentLength(std::uint32_t contentLength);
    // The content length of a download's reply is known: StatusReceived.
    void announceContentLength(std::uint32_t contentLength);
    // A view of at most `size` bytes at stream offset `offset` inside a lent buffer; empty when no lent buffer
    // holds that offset or the stream was cancelled.
    HttpEntityBuffer getBufferView(std::uint64_t offset, std::uint32_t size);
    // The lent bytes from `offset` on.
    std::uint64_t getAvailableSize(std::uint64_t offset);
    // The transfer waits for a buffer: BufferWanted, once until the host pushes one.
    void requestBuffer();
    void setResumer(const SmartPtr<HttpStreamResumer>& resumer);
    // The request has ended after `endOffset` stream bytes: every lent buffer is handed back (its size the bytes
    // of it that were moved), then RequestRemoved. Later pushes come back at once.
    void finish(std::uint64_t endOffset);

private:
    struct LentBuffer {
        HttpBuffer buffer;
        std::uint64_t start;
    };

    void returnBuffersBefore(std::uint64_t offset);
    void returnBuffer(HttpBuffer buffer, std::uint32_t size);
    void notify(HttpStreamNotification::Code code);

    mutable CriticalSection m_lock;
    Queue<LentBuffer> m_lent;
    std::uint64_t m_lentEnd;
    Queue<HttpBuffer> m_returned;
    std::uint32_t m_contentLength;
    bool m_bufferWanted;
    bool m_canceled;
    bool m_finished;
    SmartPtr<HttpStreamResumer> m_resumer;
    SmartPtr<NotificationQueue<HttpStreamNotification>> m_notifications;
    SmartPtr<NotificationListener<HttpStreamNotification>> m_listener;
};

}  // namespace corservices
