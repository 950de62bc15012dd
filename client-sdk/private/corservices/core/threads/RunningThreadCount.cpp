// One atomic counter; signed, so a reset while threads run ends below zero rather than wrapping.
#include "corservices/core/threads/RunningThreadCount.h"

#include <atomic>

namespace corservices {

namespace {

std::atomic<std::int32_t> s_runningThreads{0};

}  // namespace

std::int32_t runningThreadCount()
{
    return s_runningThreads.load();
}

void resetRunningThreadCount()
{
    s_runningThreads.store(0);
}

void addRunningThread()
{
    s_runningThreads.fetch_add(1);
}

void removeRunningThread()
{
    s_runningThreads.fetch_sub(1);
}

}  // namespace corservices
