// The job side of a call: the same handle as AsyncResult<T>, under the type that service operations make and hand
// to their jobs. Through it the operation starts or completes the call, and the job stores the value.
#pragma once

#include <corservices/core/tasks/AsyncResult.h>

namespace corservices {

template <class T>
class AsyncResultInternal : public AsyncResult<T> {
public:
    AsyncResultInternal(const char* description = nullptr) : AsyncResult<T>(description) {}
    AsyncResultInternal(const AsyncResultInternal& other) = default;
    AsyncResultInternal& operator=(const AsyncResultInternal& other) = default;
    ~AsyncResultInternal() override = default;

    // Stores the value; it does not complete the call.
    void setResult(const T& value) { this->m_internal->m_result = value; }

    using AsyncResultBase::addChildAsync;
    using AsyncResultBase::cancelChildren;
    using AsyncResultBase::getCallId;
    using AsyncResultBase::getChildAsyncCount;
    using AsyncResultBase::isSharedByJobs;
    using AsyncResultBase::removeChildAsync;
    using AsyncResultBase::setIsDelayed;
    using AsyncResultBase::setRetryCount;
    using AsyncResultBase::setToComplete;
    using AsyncResultBase::startTask;
};

}  // namespace corservices
