// One notification waiting for one listener: a copy of what was pushed and the steady-clock millisecond at which
// this copy was queued, from which its age is measured.
#pragma once

#include <cstdint>

namespace corservices {

template <class T>
struct NotificationQueueEntry {
    T notification;
    std::uint64_t pushTime;
};

}  // namespace corservices
