// The host's side of a streamed extended storage transfer: copies share one stream, so the host keeps its object
// while the library's transfer uses a copy. The host answers BufferRequested by pushing a buffer (an empty one to
// receive into, or the next piece to send) and BufferAvailable by popping the buffer handed back.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/http/HttpStreamContext.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API EntityStreamNotification {
    enum Code : std::int32_t {
        None = 0,
        // A download's size has arrived: getContentLength holds it.
        ContentLengthAvailable = 1,
        BufferAvailable = 2,
        BufferRequested = 3,
    };
    EntityStreamNotification& operator=(const EntityStreamNotification&) { return *this; }
    EntityStreamNotification& operator=(EntityStreamNotification&&) { return *this; }
};

class CORSERVICES_API EntityStreamContext : public HttpStreamContext {
public:
    EntityStreamContext() = default;
    EntityStreamContext(const EntityStreamContext& other) = default;
    EntityStreamContext& operator=(const EntityStreamContext& other) = default;
    ~EntityStreamContext() override;

    // The oldest pending notification; the stream's others (its end) are taken and reported as None.
    EntityStreamNotification::Code popNotification();
};

}  // namespace corservices
