// What a streamed transfer tells the party that drives its buffers, one notification per event, in order.
#pragma once

#include <corservices/core/memory/RefCountedObject.h>

#include <cstdint>

namespace corservices {

class HttpStreamNotification : public RefCountedObject {
public:
    enum Code : std::uint32_t {
        // Nothing is pending.
        None = 0,
        // A download's reply status and Content-Length have arrived: the content length is known.
        StatusReceived = 1,
        // A buffer is handed back, filled (download) or sent (upload): take it with popBuffer.
        BufferReturned = 2,
        // The transfer waits for a buffer: an empty one to receive into, or the next piece to send.
        BufferWanted = 3,
        // The request has ended (succeeded, failed or cancelled); every buffer has been handed back.
        RequestRemoved = 4,
    };

    HttpStreamNotification() : m_code(None) {}
    explicit HttpStreamNotification(Code code) : m_code(code) {}
    HttpStreamNotification(const HttpStreamNotification& other) : RefCountedObject(other), m_code(other.m_code) {}
    HttpStreamNotification& operator=(const HttpStreamNotification& other)
    {
        m_code = other.m_code;
        return *this;
    }

    Code getCode() const { return m_code; }

private:
    Code m_code;
};

}  // namespace corservices
