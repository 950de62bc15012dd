// The host's handle forwards to the shared stream state.
#include <corservices/core/http/HttpStreamContext.h>

#include "corservices/core/http/HttpStreamContextData.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

// Gives the host a handle whose copies all work on one shared, reference-counted state: a buffer
// pushed or a cancellation made through one copy takes effect for the others. Only the default
// constructor allocates that state; copying a handle takes over the pointer, and the remaining
// methods forward to it, leaving the locking to the state itself.
HttpStreamContextData* makeData()
{
    HttpStreamContextData* data = newObject<HttpStreamContextData>(CORSERVICES_HERE);
    if (!data)
        failOutOfMemory(sizeof(HttpStreamContextData), CORSERVICES_HERE);
    return data;
}

}  // namespace

HttpStreamContext::HttpStreamContext() : m_data(makeData()) {}

HttpStreamContext::HttpStreamContext(const HttpStreamContext& other) : RootObject(other), m_data(other.m_data) {}

HttpStreamContext& HttpStreamContext::operator=(const HttpStreamContext& other)
{
    // The handle leaves its former stream and joins the other's; buffers and notifications waiting
    // in the former one are not carried over.
    m_data = other.m_data;
    return *this;
}

HttpStreamContext::~HttpStreamContext() = default;

void HttpStreamContext::pushBuffer(const HttpBuffer& buffer)
{
    m_data->pushBuffer(buffer);
}

HttpBuffer HttpStreamContext::popBuffer()
{
    return m_data->popBuffer();
}

HttpStreamNotification::Code HttpStreamContext::popNotification()
{
    return m_data->popNotification();
}

std::uint32_t HttpStreamContext::getNotificationCount() const
{
    return m_data->getNotificationCount();
}

std::uint32_t HttpStreamContext::getContentLength() const
{
    return m_data->getContentLength();
}

void HttpStreamContext::notifyCancel()
{
    m_data->notifyCancel();
}

}  // namespace corservices
