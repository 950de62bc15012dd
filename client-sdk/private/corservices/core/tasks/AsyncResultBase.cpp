// The handle side of a call: it shares one call state with its copies and forwards to it.
#include <corservices/core/tasks/AsyncResultBase.h>

#include "corservices/core/locks/ScopedCS.h"
#include "corservices/core/tasks/AsyncResultBaseInternalPrivate.h"
#include "corservices/core/tasks/Job.h"

#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

namespace {

AsyncResultBase::InternalPrivate* makeState(const char* description)
{
    auto* state = newObject<AsyncResultBase::InternalPrivate>(CORSERVICES_HERE, description);
    // A handle without a call state could answer nothing: without memory the library cannot go on.
    if (!state)
        failOutOfMemory(sizeof(AsyncResultBase::InternalPrivate), CORSERVICES_HERE);
    return state;
}

}  // namespace

AsyncResultBase::AsyncResultBase(const char* description) : m_impl(makeState(description)) {}

AsyncResultBase::AsyncResultBase(const AsyncResultBase& other) : m_impl(other.m_impl) {}

AsyncResultBase& AsyncResultBase::operator=(const AsyncResultBase& other)
{
    m_impl = other.m_impl;
    return *this;
}

AsyncResultBase::~AsyncResultBase()
{
    getImpl().detachFromParent();
}

bool AsyncResultBase::operator==(const AsyncResultBase& other) const
{
    return m_impl == other.m_impl;
}

void AsyncResultBase::cancel()
{
    getImpl().cancel();
}

bool AsyncResultBase::wait(std::uint64_t milliseconds) const
{
    return getImpl().wait(milliseconds);
}

const char* AsyncResultBase::getDescription() const
{
    return getImpl().m_description;
}

const ErrorDetails& AsyncResultBase::getError() const
{
    return getImpl().m_errorDetails;
}

std::uint32_t AsyncResultBase::getRetryCount() const
{
    return getImpl().getRetryCount();
}

bool AsyncResultBase::hasSucceeded() const
{
    return getImpl().getState() == InternalPrivate::CallSuccess;
}

bool AsyncResultBase::hasFailed() const
{
    const InternalPrivate::State state = getImpl().getState();
    return state == InternalPrivate::CallFailure || state == InternalPrivate::CallCancelled;
}

bool AsyncResultBase::isAvailable() const
{
    return getImpl().getState() == InternalPrivate::Available;
}

bool AsyncResultBase::isProcessing() const
{
    return getImpl().getState() == InternalPrivate::Processing;
}

bool AsyncResultBase::isCanceled() const
{
    return getImpl().getState() == InternalPrivate::CallCancelled;
}

bool AsyncResultBase::isDelayed() const
{
    return getImpl().isDelayed();
}

void AsyncResultBase::startTask(const SmartPtr<Job>& job)
{
    getImpl().startTask(job);
}

void AsyncResultBase::initiateCall()
{
    getImpl().initiateCall();
}

void AsyncResultBase::setToComplete(const ErrorDetails& errorDetails)
{
    getImpl().setToCompleteUnlessCancelled(errorDetails);
}

void AsyncResultBase::addChildAsync(const AsyncResultBase& child)
{
    getImpl().addChild(*child.m_impl);
}

void AsyncResultBase::removeChildAsync(const AsyncResultBase& child)
{
    getImpl().removeChild(*child.m_impl);
}

void AsyncResultBase::cancelChildren()
{
    getImpl().cancelChildren();
}

std::uint64_t AsyncResultBase::getChildAsyncCount() const
{
    return getImpl().getChildCount();
}

void AsyncResultBase::setIsDelayed(bool isDelayed)
{
    getImpl().m_isDelayed.store(isDelayed);
}

void AsyncResultBase::setRetryCount(std::uint32_t value)
{
    getImpl().setRetryCount(value);
}

bool AsyncResultBase::isSharedByJobs() const
{
    return getImpl().getRefCount() > 2;
}

std::uint32_t AsyncResultBase::getCallId() const
{
    ScopedCS hold(getImpl().getCriticalSection());
    return getImpl().m_callId;
}

void AsyncResultBase::beAwaitedBy(Job& job) const
{
    job.beginAwait(m_impl.getPtr());
    getImpl().endStartDelayOfJob();
}

AsyncResultBase::InternalPrivate& AsyncResultBase::getImpl()
{
    return *m_impl;
}

const AsyncResultBase::InternalPrivate& AsyncResultBase::getImpl() const
{
    return *m_impl;
}

StringStream& operator<<(StringStream& stream, const AsyncResultBase& result)
{
    result.getImpl().print(stream);
    return stream;
}

}  // namespace corservices
