// The process-wide count of running library threads: each thread object adds one when it launches a thread and
// removes one when that thread's body ends. The instance's start resets it.
#pragma once

#include <cstdint>

namespace corservices {

std::int32_t runningThreadCount();
void resetRunningThreadCount();
void addRunningThread();
void removeRunningThread();

}  // namespace corservices
