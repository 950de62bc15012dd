// The handle side of a call: it shares one call state with its copies and forwards to it.
#include <corservices/core/tasks/AsyncResultBase.h>

#include "corservices/core/tasks/AsyncResultBaseInternalPrivate.h"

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
    m_impl->detachFromParent();
}

bool AsyncResultBase::operator==(const AsyncResultBase& other) const
{
    return m_impl == other.m_impl;
}

void AsyncResultBase::cancel()
{
    m_impl->cancel();
}

bool AsyncResultBase::wait(std::uint64_t milliseconds) const
{
    return m_impl->wait(milliseconds);
}

const char* AsyncResultBase::getDescription() const
{
    return m_impl->m_description;
}

const ErrorDetails& AsyncResultBase::getError() const
{
    return m_impl->m_errorDetails;
}

std::uint32_t AsyncResultBase::getRetryCount() const
{
    return m_impl->getRetryCount();
}

bool AsyncResultBase::hasSucceeded() const
{
    return m_impl->getState() == InternalPrivate::CallSuccess;
}

bool AsyncResultBase::hasFailed() const
{
    const InternalPrivate::State state = m_impl->getState();
    return state == InternalPrivate::CallFailure || state == InternalPrivate::CallCancelled;
}

bool AsyncResultBase::isAvailable() const
{
    return m_impl->getState() == InternalPrivate::Available;
}

bool AsyncResultBase::isProcessing() const
{
    return m_impl->getState() == InternalPrivate::Processing;
}

bool AsyncResultBase::isCanceled() const
{
    return m_impl->getState() == InternalPrivate::CallCancelled;
}

bool AsyncResultBase::isDelayed() const
{
    return m_impl->isDelayed();
}

void AsyncResultBase::startTask(const SmartPtr<Job>& job)
{
    m_impl->startTask(job);
}

void AsyncResultBase::initiateCall()
{
    m_impl->initiateCall();
}

void AsyncResultBase::setToComplete(const ErrorDetails& errorDetails)
{
    m_impl->setToCompleteUnlessCancelled(errorDetails);
}

void AsyncResultBase::addChildAsync(const AsyncResultBase& child)
{
    m_impl->addChild(*child.m_impl);
}

void AsyncResultBase::removeChildAsync(const AsyncResultBase& child)
{
    m_impl->removeChild(*child.m_impl);
}

void AsyncResultBase::cancelChildren()
{
    m_impl->cancelChildren();
}

std::uint64_t AsyncResultBase::getChildAsyncCount() const
{
    return m_impl->getChildCount();
}

void AsyncResultBase::setIsDelayed(bool isDelayed)
{
    m_impl->m_isDelayed.store(isDelayed);
}

void AsyncResultBase::setRetryCount(std::uint32_t value)
{
    m_impl->setRetryCount(value);
}

bool AsyncResultBase::isSharedByJobs() const
{
    return m_impl->getRefCount() > 2;
}

StringStream& operator<<(StringStream& stream, const AsyncResultBase& result)
{
    result.m_impl->print(stream);
    return stream;
}

}  // namespace corservices
