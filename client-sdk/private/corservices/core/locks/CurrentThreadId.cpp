// Thread ids from the kernel; read once per thread.
#include "corservices/core/locks/CurrentThreadId.h"

#include <unistd.h>

namespace corservices {

std::uint32_t getCurrentThreadId()
{
    thread_local const std::uint32_t id = static_cast<std::uint32_t>(gettid());
    return id;
}

}  // namespace corservices
