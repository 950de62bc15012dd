// The job of every call to a REST resource of the services, over the type T of the value it hands back (void* for
// none). It is a job sequence (named steps, waits on other calls) and a view of its facade (URLs, headers, the
// session, sending), and it keeps the state of the one request it waits for: the request's result, a copy of the
// request and the service's error handler.
//
// A request step sends its request (sendRequest) and calls waitAsyncRest with the step to run on a success status.
// The call is polled at most 50 ms apart, and its completion ends the wait at once; then the job goes on to that
// step (200 to 299), fails with the HTTP layer's error when the request failed, or maps the service's error reply
// through its handler (handleRestError) for any other status. The log of a REST job also reaches the facade's
// remote log when that takes the level.
//
// A request that changes the service's state (a POST, PUT or DELETE), as it goes out, and its answer move the
// job's ServiceChange, and so does the job's end. A client error status that answers a repeat of the request
// (HttpResponse::followsUnsettledTry: an earlier try broke off once sent or was answered with a server error) is no
// refusal of the change, which that earlier try may have made: the call ends with REQUEST_OUTCOME_UNKNOWN and its
// views go. a job that caches views of what its change touches names them
// once (getChangedViews, ChangedViews.h); each goes (dropChangedView) as the job ends whenever the service made the
// change or may have, unless the job brought it in line itself (markViewsReconciled, which drops the others on the
// list at once). The record's moves and the drops they call are one step at a time: a thread that ends the job
// (its own outcome, a cancel on another thread) while another drops the views waits for the drop, so no thread ends
// the call before the views went.
#pragma once

#include "corservices/core/errors/LibraryErrors.h"
#include "corservices/core/errors/RestErrorHandler.h"
#include "corservices/core/errors/RestServerFault.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/http/HttpMethodSafety.h"
#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"
#include "corservices/core/log/InstancesHelper.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/RemoteLoggerHelper.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobSequence.h"
#include "corservices/services/ChangedViews.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/ServiceChange.h"

#include <corservices/core/http/HttpRequest.h>
#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/json/JsonWriter.h>
#include <corservices/core/memory/Allocation.h>

#include <cstdint>
#include <utility>

namespace corservices {

template <class T>
class JobCorservicesCall : public JobSequence<T>, public FacadeInterface {
public:
    static constexpr std::uint64_t kInitialWaitMilliseconds = 10;

    JobCorservicesCall(AsyncResultInternal<T>& callerAsync, FacadeInternal& facade, const Job::Step& firstStep,
                       std::uint64_t initialWaitMs)
        : JobSequence<T>(callerAsync, firstStep, initialWaitMs),
          FacadeInterface(facade),
          m_request(nullptr),
          m_errorHandler(nullptr),
          m_changeLock("JobCorservicesCall::m_changeLock", kChangeLockLevel)
    {
    }
    JobCorservicesCall(AsyncResultInternal<T>& callerAsync, const FacadeInterface& facade, const Job::Step& firstStep,
                       std::uint64_t initialWaitMs)
        : JobSequence<T>(callerAsync, firstStep, initialWaitMs),
          FacadeInterface(facade),
          m_request(nullptr),
          m_errorHandler(nullptr),
          m_changeLock("JobCorservicesCall::m_changeLock", kChangeLockLevel)
    {
    }
    ~JobCorservicesCall() override
    {
        deleteObject(m_errorHandler, CORSERVICES_HERE);
        deleteObject(m_request, CORSERVICES_HERE);
    }

    AsyncResult<HttpResponse>& getAsyncResultRest() { return m_asyncResultRest; }

    // The facade's sends, as every step of a REST job makes them. A request that changes the service's state moves
    // the change record first, under the record's lock: a cancel then ends the call either before the request
    // goes, and it never goes (the call is refused as cancelled), or once the record knows it went, so that the
    // views drop before the call reads as ended.
    AsyncResult<HttpResponse> sendRequest(const HttpRequest& request, LogCategory::Enum category,
                                          const String& description, int remoteLogMode)
    {
        if (!changesServerState(request))
            return FacadeInterface::sendRequest(request, category, description, remoteLogMode);
        ScopedCS hold(m_changeLock);
        if (!beginChangeSend())
            return refusedSend();
        return FacadeInterface::sendRequest(request, category, description, remoteLogMode);
    }
    AsyncResult<HttpResponse> sendRequest(const HttpRequest& request, const HttpRetryHandler& retryHandler,
                                          const HttpRequestConfig& requestConfig)
    {
        if (!changesServerState(request))
            return FacadeInterface::sendRequest(request, retryHandler, requestConfig);
        ScopedCS hold(m_changeLock);
        if (!beginChangeSend())
            return refusedSend();
        return FacadeInterface::sendRequest(request, retryHandler, requestConfig);
    }

    // The line of the library's log, and the same text as a remote log of the facade (without fields) when its
    // remote logger takes the level.
    void log(LogLevel::Enum level, LogCategory::Enum category, const String& text) override
    {
        RemoteLoggerHelper::logAndSend(getFacade(), level, category, text);
    }

protected:
    // Called once per service error, after its log and before the caller's result is completed with it.
    virtual void onRestError(const String&, RestServerFault&) {}
    // The short form's reading of the reply's JSON body: true when the value is stored in the caller's result;
    // false after the override completed the caller's result with an error itself.
    virtual bool reportOutcomeJson(const Json&) { return false; }
    // The views the job's change may change: its list, named once.
    virtual ChangedViews getChangedViews() const { return 0; }
    // Drops one view of the list, so that the host's next look at it reaches the service. Runs as the job ends, on
    // its thread or the thread that cancels it, or as it reconciles.
    virtual void dropChangedView(ChangedView::Enum) {}
    // The job brought the views `inLine` of its list in line with the service's answer: the others go now, and the
    // change counts as reconciled, its views kept as it ends.
    void markViewsReconciled(ChangedViews inLine)
    {
        ScopedCS hold(m_changeLock);
        dropViews(getChangedViews() & ~inLine);
        moveChange(ServiceChange::Reconcile);
    }

    void beforeEnd() override { moveChange(ServiceChange::End); }

    // Waits on `asyncResult` (the job's own REST result) for the request; `nextMethod` runs on a success status.
    // The job owns `errorHandler` from now on, and keeps a copy of the request. Without a handler, a service error
    // fails the call with kBadReply.
    template <class J>
    void waitAsyncRest(AsyncResult<HttpResponse>& asyncResult, void (J::*nextMethod)(), const char* nextName,
                       const HttpRequest& request, RestErrorHandler* errorHandler)
    {
        waitAsyncRestStep(asyncResult, Job::Step(nextMethod, nextName), request, errorHandler);
    }
    template <class J>
    void waitAsyncRest(void (J::*nextMethod)(), const char* nextName, const HttpRequest& request,
                       RestErrorHandler* errorHandler)
    {
        waitAsyncRestStep(m_asyncResultRest, Job::Step(nextMethod, nextName), request, errorHandler);
    }
    // The short form: the shared parse step reads the body and hands it to reportOutcomeJson.
    void waitAsyncRest(const HttpRequest& request, RestErrorHandler* errorHandler)
    {
        waitAsyncRestStep(m_asyncResultRest,
                          Job::Step(static_cast<void (JobCorservicesCall::*)()>(&JobCorservicesCall::reportOutcomeRest),
                                    "JobCorservicesCall<T>::reportOutcomeRest"),
                          request, errorHandler);
    }

    // The step that polls the REST result.
    void waitAsyncRest()
    {
        if (!m_asyncResultRest.hasFailed() && !m_asyncResultRest.hasSucceeded()) {
            this->setToWaiting(JobSequence<T>::kPollMilliseconds);
            return;
        }
        this->endAwait();
        const char* nextName = this->getNextStepName();
        const String stepName(nextName ? nextName : "");
        noteAnswer();
        if (m_asyncResultRest.hasFailed())
            reportRestFailure(stepName);
        else if (m_asyncResultRest.getResult().isSuccessStatusCode())
            this->goToNextStep();
        else if (isRefusedRepeat())
            reportOutcomeUnknown(stepName);
        else
            handleRestError(m_asyncResultRest.getResult(), stepName);
        this->m_callerResult.removeChildAsync(m_asyncResultRest);
    }

    // The shared parse step of the short form.
    void reportOutcomeRest()
    {
        const String body = m_asyncResultRest.getResult().getBodyAsString();
        const Json json(body);
        if (!json.isValid()) {
            const String text = "Invalid JSON in response's body: " + quoteMasked(body);
            this->log(LogLevel::Error, LogCategory::Job, text);
            this->reportError(ErrorDetails(LibraryErrors::kBadReply, text, CORSERVICES_HERE));
            return;
        }
        if (reportOutcomeJson(json)) {
            this->reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
            return;
        }
        CORSERVICES_CHECK(this->getCallerAsync().hasFailed(), "Implementation", "this->getCallerAsync().hasFailed()");
    }

    // Maps the service's error reply to the job's error: logged with the request and the reply (credentials
    // masked, each cut to kLongestQuotedText bytes), sent to the remote log with the status and code, shown to onRestError, and, when the fault asks for
    // it, the caller's result completes with it.
    void handleRestError(const HttpResponse& response, const String& stepName)
    {
        if (!m_errorHandler || !m_request) {
            const String text = stepName + " received service error without a handler to map it (HTTP status " +
                                String::getText(static_cast<unsigned int>(response.getStatusCode())) + ")";
            this->log(LogLevel::Error, LogCategory::Job, text);
            this->reportError(ErrorDetails(LibraryErrors::kBadReply, text, CORSERVICES_HERE));
            return;
        }
        RestServerFault fault = m_errorHandler->handleErrorResponse(*m_request, response);
        StringStream request;
        request << *m_request;
        StringStream reply;
        reply << response;
        StringStream text;
        text << stepName << " received service error: " << boundedPrintout(request.getContent())
             << boundedPrintout(reply.getContent());
        CORSERVICES_LOG(fault.m_logLevel, fault.m_logCategory, text.getContent());
        if (RemoteLoggerHelper::isRemoteLogEnabled(getFacade(), fault.m_logLevel)) {
            JsonWriter data(JsonWriterType::Object);
            data["requestStatusCode"] = static_cast<unsigned int>(response.getStatusCode());
            data["errorCode"] = static_cast<int>(fault.m_sdkErrorCode);
            InstancesHelper::sendRemoteLog(getFacade(), fault.m_logLevel, fault.m_logCategory, text.getContent(),
                                           data.getJson());
        }
        onRestError(stepName, fault);
        if (fault.m_completeWithError)
            this->reportError(ErrorDetails(fault.m_sdkErrorCode, fault.m_sdkErrorMessage, CORSERVICES_HERE));
    }

    // From a step: starts a job J on `child` with this job's view and the arguments, and waits for it before
    // `next` runs.
    template <class J, class R, class... Arguments>
    void launchAndWait(const Job::Step& next, AsyncResultInternal<R>& child, Arguments&&... arguments)
    {
        J* job = newObject<J>(CORSERVICES_HERE, child, static_cast<const FacadeInterface&>(*this),
                              std::forward<Arguments>(arguments)...);
        child.startTask(SmartPtr<Job>(job));
        this->waitAsync(child, next);
    }
    template <class J, class R, class Owner, class... Arguments>
    void launchAndWait(void (Owner::*nextMethod)(), const char* nextName, AsyncResultInternal<R>& child,
                       Arguments&&... arguments)
    {
        launchAndWait<J>(Job::Step(nextMethod, nextName), child, std::forward<Arguments>(arguments)...);
    }

private:
    // A printout of a request or reply (already masked) cut to a bound: a server's reply of any size makes a log
    // line and a remote log of bounded size.
    static String boundedPrintout(const String& printout)
    {
        if (printout.getLength() <= kLongestQuotedText)
            return printout;
        return printout.truncateTo(kLongestQuotedText) + "\n[... " +
               String::getText(printout.getLength() - kLongestQuotedText) + " more bytes]\n";
    }

    void waitAsyncRestStep(AsyncResult<HttpResponse>& asyncResult, const Job::Step& next, const HttpRequest& request,
                           RestErrorHandler* errorHandler)
    {
        CORSERVICES_CHECK(errorHandler != nullptr, "Design expectation", "errorHandler != 0");
        CORSERVICES_CHECK(!asyncResult.isAvailable(), "Design expectation", "!asyncResult.isAvailable()");
        if (&asyncResult != &m_asyncResultRest)
            m_asyncResultRest = asyncResult;
        if (errorHandler != m_errorHandler)
            deleteObject(m_errorHandler, CORSERVICES_HERE);
        m_errorHandler = errorHandler;
        deleteObject(m_request, CORSERVICES_HERE);
        m_request = request.clone();
        const String stepName(next.getDescription() ? next.getDescription() : "");
        if (asyncResult.hasFailed()) {
            noteAnswer();
            this->setNextStep(next);
            reportRestFailure(stepName);
            return;
        }
        if (!asyncResult.hasSucceeded()) {
            this->m_callerResult.addChildAsync(asyncResult);
            this->awaitCall(asyncResult);
            this->setNextStep(next);
            this->setStep(Job::Step(static_cast<void (JobCorservicesCall::*)()>(&JobCorservicesCall::waitAsyncRest),
                                    "JobCorservicesCall::waitAsyncRest"));
            return;
        }
        noteAnswer();
        if (asyncResult.getResult().isSuccessStatusCode()) {
            this->setStep(next);
            return;
        }
        this->setNextStep(next);
        if (isRefusedRepeat())
            reportOutcomeUnknown(stepName);
        else
            handleRestError(asyncResult.getResult(), stepName);
    }

    // The answer of the request waited for, once it ended, when that request changes the service's state.
    void noteAnswer()
    {
        if (!m_request || !changesServerState(*m_request))
            return;
        if (m_asyncResultRest.hasFailed()) {
            moveChange(ServiceChange::Unanswered);
            return;
        }
        // A client error status is the service's refusal, unless it refused a repeat; a server error leaves the
        // change's outcome open.
        const HttpResponse& answer = m_asyncResultRest.getResult();
        if (answer.isSuccessStatusCode())
            moveChange(ServiceChange::Success);
        else if (isClientErrorStatus(answer.getStatusCode()) && !answer.followsUnsettledTry())
            moveChange(ServiceChange::Refusal);
        else
            moveChange(ServiceChange::Unanswered);
    }
    static bool isClientErrorStatus(std::uint32_t status) { return status >= 400 && status <= 499; }
    // The answer waited for is a client error status to a repeat of a change: an earlier try may have made it.
    bool isRefusedRepeat() const
    {
        if (!m_request || !changesServerState(*m_request) || m_asyncResultRest.hasFailed())
            return false;
        const HttpResponse& answer = m_asyncResultRest.getResult();
        return isClientErrorStatus(answer.getStatusCode()) && answer.followsUnsettledTry();
    }
    void reportOutcomeUnknown(const String& stepName)
    {
        const String text = stepName + ": the service refused a repeat of the change (HTTP status " +
                            String::getText(static_cast<unsigned int>(m_asyncResultRest.getResult().getStatusCode())) +
                            ") after an earlier try that may have made it; its outcome is unknown";
        this->log(LogLevel::Warning, LogCategory::Job, text);
        const ErrorDetails error(Errors::REQUEST_OUTCOME_UNKNOWN, text, CORSERVICES_HERE);
        this->onError(stepName, error);
        this->reportError(error);
    }

    void moveChange(ServiceChange::Input input)
    {
        ScopedCS hold(m_changeLock);
        if (m_change.move(input, this->getDescription()))
            dropViews(getChangedViews());
    }
    void dropViews(ChangedViews views)
    {
        for (std::uint32_t view = 1; view != 0 && view <= ChangedView::kLast; view <<= 1) {
            if ((views & view) != 0)
                dropChangedView(static_cast<ChangedView::Enum>(view));
        }
    }

    // Under the record's lock, as a request that changes the service's state is about to go: false when the call
    // ended (a cancel) first; otherwise the request counts as sent from now on.
    bool beginChangeSend()
    {
        if (m_change.hasEnded())
            return false;
        moveChange(ServiceChange::Send);
        return true;
    }
    AsyncResult<HttpResponse> refusedSend()
    {
        const char* text = "The call was cancelled before its request went out";
        this->log(LogLevel::Debug, LogCategory::Job, text);
        AsyncResultInternal<HttpResponse> refused("JobCorservicesCall::refusedSend");
        refused.setToComplete(ErrorDetails(Errors::CANCELED, text, CORSERVICES_HERE));
        return refused;
    }

    void reportRestFailure(const String& stepName)
    {
        const ErrorDetails error = m_asyncResultRest.getError();
        this->onError(stepName, error);
        this->reportError(error);
    }

    AsyncResult<HttpResponse> m_asyncResultRest;
    HttpRequest* m_request;
    RestErrorHandler* m_errorHandler;
    // Unchecked: it is taken under the scheduler's execution lock (a step; a cancel of every job) and holds the
    // queue lock (a change's send queues its request's job) and the cache locks (a drop), and no level lies between
    // the execution and the queue locks. It is never held while another job's end runs.
    static constexpr std::uint32_t kChangeLockLevel = LockLevels::Unchecked;

    ServiceChange m_change;
    CriticalSection m_changeLock;
};

}  // namespace corservices
