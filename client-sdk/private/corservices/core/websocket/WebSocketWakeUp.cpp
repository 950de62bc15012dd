// An eventfd: signals add up in one counter that a single read takes.
#include "corservices/core/websocket/WebSocketWakeUp.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace corservices {

WebSocketWakeUp::WebSocketWakeUp() : m_handle(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WebSocketWakeUp::~WebSocketWakeUp()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

void WebSocketWakeUp::signal()
{
    if (m_handle < 0)
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_handle, &one, sizeof(one));
}

void WebSocketWakeUp::drain()
{
    if (m_handle < 0)
        return;
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(m_handle, &count, sizeof(count));
}

}  // namespace corservices
