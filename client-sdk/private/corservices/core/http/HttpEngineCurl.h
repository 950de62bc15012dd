// The libcurl transfer side of the HTTP engine: one multi handle, owned by the executor thread, which alone calls
// libcurl on it. Other threads hand it work through a command list under the engine's transfer lock and wake its
// wait; the tries that ended wait in a list under the same lock until the engine takes them. Right after a try
// ended with nothing else running, the executor watches the command list for a short while before it sleeps, as
// the caller of a finished request often sends the next one at once: that request then starts without a wake-up
// of the executor.
#pragma once

#include "corservices/core/http/CurlApi.h"
#include "corservices/core/http/HttpEngineImpl.h"
#include "corservices/core/http/HttpRequestCurl.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/locks/CriticalSection.h>

#include <curl/curl.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class HttpEngineCurl : public HttpEngineImpl {
public:
    HttpEngineCurl();
    ~HttpEngineCurl() override;

    bool initialize(const HttpEngineConfigHandle& config) override;
    void uninitialize() override;
    void performRequests() override;
    void waitForActivity(std::uint64_t maxWaitMilliseconds) override;
    void wakeUp() override;
    void createRequest(const SmartPtr<HttpRequestContext>& context) override;
    void abortRequest(const SmartPtr<HttpRequestContext>& context, Errors::ErrorCode code) override;
    void abortAll(Errors::ErrorCode code) override;
    void takeFinishedRequests(Vector<HttpTransferResult>& finished) override;
    bool isNameResolutionPending() const override { return m_pendingResolutions.load() != 0; }

    // From a transfer whose stream got a buffer; any thread.
    void queueResume(const SmartPtr<HttpRequestCurl>& transfer);
    // From the transfers, on the executor thread.
    void onResolutionStarted() { m_pendingResolutions.fetch_add(1); }
    void onResolutionEnded() { m_pendingResolutions.fetch_sub(1); }
    // An easy handle for a new try: one a finished try gave back, with its options reset, or a new one.
    CURL* takeHandle();
    void recycleHandle(CURL* handle);

private:
    struct Command {
        enum Kind { Start, Abort, AbortAll, Resume };
        Kind m_kind;
        SmartPtr<HttpRequestContext> m_context;
        SmartPtr<HttpRequestCurl> m_transfer;
        Errors::ErrorCode m_code;
    };

    void queueCommand(const Command& command);
    void runCommands();
    void start(const SmartPtr<HttpRequestContext>& context);
    void abort(const SmartPtr<HttpRequestContext>& context, Errors::ErrorCode code, bool evenWhileResolving);
    void collectFinished();
    // Takes the transfer out of the multi handle and out of the list, and records how it ended. Its easy handle
    // is given back once the engine has settled the try (releaseEndedTransfers), so that resetting the handle
    // does not hold up the request's completion.
    void endTransfer(std::size_t index, CURLcode result);
    void releaseEndedTransfers();
    void hand(HttpTransferResult result);

    CurlApi m_curl;
    HttpEngineConfigHandle m_config;
    CURLM* m_multi;
    // The engine's unnamed transfer lock: commands in, finished tries out.
    CriticalSection m_lock;
    bool m_accepting;
    Vector<Command> m_commands;
    Vector<HttpTransferResult> m_finished;
    // The executor thread's own: the transfers running and those ended that still hold their handle, and the
    // commands being run (kept, as m_commands is, with its room for the next ones).
    Vector<SmartPtr<HttpRequestCurl>> m_transfers;
    Vector<SmartPtr<HttpRequestCurl>> m_endedTransfers;
    Vector<Command> m_takenCommands;
    Vector<CURL*> m_idleHandles;
    // Whether a try ended since the executor last waited.
    bool m_triesEnded;
    std::atomic<int> m_pendingResolutions;
    // Commands are queued (changed under m_lock), and the executor watches for them, from the end of a try until
    // its next wait (which the watch may prolong), so that a command queued meanwhile needs no wake-up.
    std::atomic<bool> m_commandsQueued;
    std::atomic<bool> m_watching;
};

}  // namespace corservices
