// What a paused streamed transfer leaves with its stream: called when the host pushes a buffer, so that the
// transfer goes on at once instead of at its next poll.
#pragma once

#include <corservices/core/memory/RefCountedObject.h>

namespace corservices {

class HttpStreamResumer : public RefCountedObject {
public:
    // Called on the host's thread, with no lock held.
    virtual void resume() = 0;
};

}  // namespace corservices
