// The transfer side of the HTTP engine: it runs the tries the engine hands it on the executor thread and hands
// back how each one ended. performRequests and waitForActivity run on the executor thread only; every other
// operation may be called from any thread.
#pragma once

#include "corservices/core/http/HttpEngineConfigHandle.h"
#include "corservices/core/http/HttpTransferResult.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/errors/Errors.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>

#include <cstdint>

namespace corservices {

class HttpRequestContext;

class HttpEngineImpl : public RefCountedObject {
public:
    // Sets up the transfer machinery with the engine's settings; false when it could not start.
    virtual bool initialize(const HttpEngineConfigHandle& config) = 0;
    // Ends every remaining transfer and releases the machinery; the executor thread has stopped.
    virtual void uninitialize() = 0;
    // Starts the tries handed over, moves data, and collects the tries that ended.
    virtual void performRequests() = 0;
    // Waits up to `maxWaitMilliseconds` for the network, a timer of the transfers or a wake-up.
    virtual void waitForActivity(std::uint64_t maxWaitMilliseconds) = 0;
    // Ends the executor's current wait.
    virtual void wakeUp() = 0;
    // Starts a try of the request.
    virtual void createRequest(const SmartPtr<HttpRequestContext>& context) = 0;
    // Ends the request's try with `code`. A try still resolving its host name ends once the resolution has.
    virtual void abortRequest(const SmartPtr<HttpRequestContext>& context, Errors::ErrorCode code) = 0;
    // Ends every try at once with `code`, resolving ones too (waiting for their resolution).
    virtual void abortAll(Errors::ErrorCode code) = 0;
    // The tries that ended since the last call.
    virtual void takeFinishedRequests(Vector<HttpTransferResult>& finished) = 0;
    // Whether a host name is being resolved on a thread of the transfer side.
    virtual bool isNameResolutionPending() const { return false; }
};

}  // namespace corservices
