// The stream's notifications in the entity service's terms.
#include <corservices/services/entity/EntityStreamContext.h>

namespace corservices {

EntityStreamContext::~EntityStreamContext() = default;

EntityStreamNotification::Code EntityStreamContext::popNotification()
{
    switch (HttpStreamContext::popNotification()) {
    case HttpStreamNotification::StatusReceived:
        return EntityStreamNotification::ContentLengthAvailable;
    case HttpStreamNotification::BufferReturned:
        return EntityStreamNotification::BufferAvailable;
    case HttpStreamNotification::BufferWanted:
        return EntityStreamNotification::BufferRequested;
    default:
        return EntityStreamNotification::None;
    }
}

}  // namespace corservices
