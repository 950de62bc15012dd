// The host's side of a streamed request: a handle on stream state shared by every copy (the host keeps one, the
// request another). The host pushes buffers, pops the notifications of the transfer and takes back the buffers
// it handed over; all of it may happen on the host's threads while the transfer runs on the engine's.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/http/HttpBuffer.h>
#include <corservices/core/http/HttpStreamNotification.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/memory/SmartPtr.h>

#include <cstdint>

namespace corservices {

class HttpStreamContextData;

class CORSERVICES_API HttpStreamContext : public RootObject {
public:
    // New stream state.
    HttpStreamContext();
    // Copies and assignments share the other's state.
    HttpStreamContext(const HttpStreamContext& other);
    HttpStreamContext& operator=(const HttpStreamContext& other);
    virtual ~HttpStreamContext();

    // Lends a buffer to the transfer (see HttpBuffer). A buffer without capacity comes back at once.
    void pushBuffer(const HttpBuffer& buffer);
    // The oldest buffer handed back, or a buffer without data when there is none.
    HttpBuffer popBuffer();
    // The oldest pending notification, or None.
    HttpStreamNotification::Code popNotification();
    // The content length: given by the upload, or read from a download's reply (0 until StatusReceived).
    std::uint32_t getContentLength() const;
    // The library's own. Tells the stream that its request was cancelled: the transfer stops taking buffers, and
    // hands back every buffer it holds when it is removed.
    CORSERVICES_INTERNAL void notifyCancel();
    CORSERVICES_INTERNAL std::uint32_t getNotificationCount() const;
    CORSERVICES_INTERNAL HttpStreamContextData& getData() const { return *m_data; }

private:
    SmartPtr<HttpStreamContextData> m_data;
};

}  // namespace corservices
