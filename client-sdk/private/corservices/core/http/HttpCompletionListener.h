// Told once, on the engine's thread and with no lock held, that a request context has completed. Whoever waits
// for the request (its job, a benchmark) hangs one on the context before handing it to the engine.
#pragma once

#include <corservices/core/memory/RefCountedObject.h>

namespace corservices {

class HttpCompletionListener : public RefCountedObject {
public:
    virtual void onRequestCompleted() = 0;
};

}  // namespace corservices
