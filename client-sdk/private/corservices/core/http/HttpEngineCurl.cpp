// The executor's loop over the multi handle, and the command list through which other threads reach it.
#include "corservices/core/http/HttpEngineCurl.h"

#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/threads/BriefWatch.h"

#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/memory/Allocation.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <iterator>
#include <utility>

namespace corservices {

namespace {

// Idle connections kept for reuse across requests, and idle easy handles for the tries to come: a handle costs
// more to make than to reset.
constexpr long kMaxCachedConnections = 16;
constexpr std::size_t kMaxIdleHandles = 16;
// How long the executor watches for the next command after a try ended: about what a caller takes to see the
// outcome and send again, and short against the processor time of a request.
constexpr auto kCommandWatch = std::chrono::microseconds(50);

}  // namespace

HttpEngineCurl::HttpEngineCurl()
    : m_multi(nullptr),
      m_lock(nullptr, LockLevels::Innermost),
      m_accepting(false),
      m_triesEnded(false),
      m_pendingResolutions(0),
      m_commandsQueued(false),
      m_watching(false)
{
}

HttpEngineCurl::~HttpEngineCurl()
{
    if (m_multi)
        uninitialize();
}

bool HttpEngineCurl::initialize(const HttpEngineConfigHandle& config)
{
    m_config = config;
    if (!m_curl.globalInit())
        return false;
    m_multi = curl_multi_init();
    if (!m_multi) {
        m_curl.globalCleanup();
        return false;
    }
    curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, kMaxCachedConnections);
    ScopedCS hold(m_lock);
    m_accepting = true;
    return true;
}

void HttpEngineCurl::uninitialize()
{
    {
        ScopedCS hold(m_lock);
        m_accepting = false;
        m_commands.clear();
    }
    while (!m_transfers.empty())
        endTransfer(m_transfers.size() - 1, CURLE_ABORTED_BY_CALLBACK);
    releaseEndedTransfers();
    {
        ScopedCS hold(m_lock);
        m_finished.clear();
    }
    for (CURL* handle : m_idleHandles)
        curl_easy_cleanup(handle);
    m_idleHandles.clear();
    curl_multi_cleanup(m_multi);
    m_multi = nullptr;
    m_curl.globalCleanup();
}

void HttpEngineCurl::performRequests()
{
    runCommands();
    int running = 0;
    curl_multi_perform(m_multi, &running);
    collectFinished();
}

void HttpEngineCurl::waitForActivity(std::uint64_t maxWaitMilliseconds)
{
    releaseEndedTransfers();
    const bool watch = m_triesEnded && m_transfers.empty() && maxWaitMilliseconds > 0;
    m_triesEnded = false;
    if (watch)
        watchBriefly(kCommandWatch, [this] { return m_commandsQueued.load(); });
    m_watching.store(false);
    // A command queued before the executor stopped watching did not wake the wait that follows.
    if (m_commandsQueued.load())
        return;
    curl_multi_poll(m_multi, nullptr, 0, static_cast<int>(std::min<std::uint64_t>(maxWaitMilliseconds, INT_MAX)),
                    nullptr);
}

void HttpEngineCurl::wakeUp()
{
    ScopedCS hold(m_lock);
    if (m_accepting)
        curl_multi_wakeup(m_multi);
}

void HttpEngineCurl::createRequest(const SmartPtr<HttpRequestContext>& context)
{
    queueCommand(Command{Command::Start, context, SmartPtr<HttpRequestCurl>(), Errors::SUCCESS});
}

void HttpEngineCurl::abortRequest(const SmartPtr<HttpRequestContext>& context, Errors::ErrorCode code)
{
    queueCommand(Command{Command::Abort, context, SmartPtr<HttpRequestCurl>(), code});
}

void HttpEngineCurl::abortAll(Errors::ErrorCode code)
{
    queueCommand(Command{Command::AbortAll, SmartPtr<HttpRequestContext>(), SmartPtr<HttpRequestCurl>(), code});
}

void HttpEngineCurl::takeFinishedRequests(Vector<HttpTransferResult>& finished)
{
    ScopedCS hold(m_lock);
    if (finished.empty()) {
        finished.swap(m_finished);
        return;
    }
    finished.insert(finished.end(), std::make_move_iterator(m_finished.begin()),
                    std::make_move_iterator(m_finished.end()));
    m_finished.clear();
}

void HttpEngineCurl::queueResume(const SmartPtr<HttpRequestCurl>& transfer)
{
    queueCommand(Command{Command::Resume, SmartPtr<HttpRequestContext>(), transfer, Errors::SUCCESS});
}

CURL* HttpEngineCurl::takeHandle()
{
    if (m_idleHandles.empty())
        return curl_easy_init();
    CURL* handle = m_idleHandles.back();
    m_idleHandles.pop_back();
    return handle;
}

void HttpEngineCurl::recycleHandle(CURL* handle)
{
    if (m_idleHandles.size() >= kMaxIdleHandles || !m_multi) {
        curl_easy_cleanup(handle);
        return;
    }
    curl_easy_reset(handle);
    m_idleHandles.push_back(handle);
}

void HttpEngineCurl::queueCommand(const Command& command)
{
    ScopedCS hold(m_lock);
    if (!m_accepting)
        return;
    // The executor takes every queued command at once: only the first of a batch needs to wake it, and not even
    // that one while the executor watches the list. The mark is set before the watch is read, and the executor
    // clears its watch before it reads the mark (waitForActivity), so one of the two always sees the other.
    const bool wasEmpty = m_commands.empty();
    m_commands.push_back(command);
    if (!wasEmpty)
        return;
    m_commandsQueued.store(true);
    if (!m_watching.load())
        curl_multi_wakeup(m_multi);
}

void HttpEngineCurl::runCommands()
{
    {
        ScopedCS hold(m_lock);
        m_takenCommands.swap(m_commands);
        m_commandsQueued.store(false);
    }
    for (const Command& command : m_takenCommands) {
        switch (command.m_kind) {
        case Command::Start:
            start(command.m_context);
            break;
        case Command::Abort:
            abort(command.m_context, command.m_code, false);
            break;
        case Command::AbortAll:
            while (!m_transfers.empty())
                abort(m_transfers.back()->getContext(), command.m_code, true);
            break;
        case Command::Resume:
            if (std::find(m_transfers.begin(), m_transfers.end(), command.m_transfer) != m_transfers.end())
                command.m_transfer->resumeIfReady();
            break;
        }
    }
    m_takenCommands.clear();
}

void HttpEngineCurl::start(const SmartPtr<HttpRequestContext>& context)
{
    const SmartPtr<HttpRequestCurl> transfer(newObject<HttpRequestCurl>(CORSERVICES_HERE, *this, context, m_config));
    Errors::ErrorCode code = transfer.isValid() ? transfer->setUp() : HttpErrors::TRANSFER_FAILED;
    if (code == Errors::SUCCESS && curl_multi_add_handle(m_multi, transfer->getHandle()) != CURLM_OK)
        code = HttpErrors::TRANSFER_FAILED;
    if (code != Errors::SUCCESS) {
        HttpTransferResult failed;
        failed.m_context = context;
        failed.m_code = code;
        hand(std::move(failed));
        return;
    }
    m_transfers.push_back(transfer);
}

void HttpEngineCurl::abort(const SmartPtr<HttpRequestContext>& context, Errors::ErrorCode code, bool evenWhileResolving)
{
    const auto found = std::find_if(m_transfers.begin(), m_transfers.end(),
                                    [&context](const SmartPtr<HttpRequestCurl>& transfer) {
                                        return transfer->getContext() == context;
                                    });
    // Not found: the try has ended already and its outcome is on its way.
    if (found == m_transfers.end())
        return;
    (*found)->abandon(code);
    // Removing a handle while its resolver thread runs would block this thread until the resolver is done: such
    // a try ends by itself at its connection (see HttpRequestCurl::abandon).
    if ((*found)->isResolving() && !evenWhileResolving)
        return;
    endTransfer(static_cast<std::size_t>(found - m_transfers.begin()), CURLE_ABORTED_BY_CALLBACK);
}

void HttpEngineCurl::collectFinished()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        const CURL* handle = message->easy_handle;
        const CURLcode result = message->data.result;
        const auto found = std::find_if(m_transfers.begin(), m_transfers.end(),
                                        [handle](const SmartPtr<HttpRequestCurl>& transfer) {
                                            return transfer->getHandle() == handle;
                                        });
        if (found != m_transfers.end())
            endTransfer(static_cast<std::size_t>(found - m_transfers.begin()), result);
    }
}

void HttpEngineCurl::endTransfer(std::size_t index, CURLcode result)
{
    const SmartPtr<HttpRequestCurl> transfer = m_transfers[index];
    m_transfers[index] = m_transfers.back();
    m_transfers.pop_back();
    curl_multi_remove_handle(m_multi, transfer->getHandle());
    m_endedTransfers.push_back(transfer);
    // The caller of the request may send the next one as soon as this one completes, before the executor has
    // settled it and come to its wait.
    m_watching.store(true);
    m_triesEnded = true;
    hand(transfer->finish(result));
}

void HttpEngineCurl::releaseEndedTransfers()
{
    for (const SmartPtr<HttpRequestCurl>& transfer : m_endedTransfers)
        transfer->releaseHandle();
    m_endedTransfers.clear();
}

void HttpEngineCurl::hand(HttpTransferResult result)
{
    ScopedCS hold(m_lock);
    m_finished.push_back(std::move(result));
}

}  // namespace corservices
