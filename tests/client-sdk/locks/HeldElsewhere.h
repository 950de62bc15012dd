// A lock held by another thread for the length of a scope, for the lock tests that need an owner other than the
// test's own thread.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/locks/ScopedCS.h"
#include "tests/support/client-sdk/ResultWaits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace cstest {

// Another thread takes `lock` in the constructor, which returns once it holds it, and leaves it in the destructor.
class HeldElsewhere {
public:
    explicit HeldElsewhere(corservices::CriticalSection& lock)
        : m_thread([this, &lock] {
              corservices::ScopedCS hold(lock);
              m_taken.set_value();
              m_release.get_future().wait();
          })
    {
        EXPECT_EQ(m_taken.get_future().wait_for(cstest::kWaitDeadline), std::future_status::ready);
    }
    ~HeldElsewhere()
    {
        m_release.set_value();
        m_thread.join();
    }
    HeldElsewhere(const HeldElsewhere&) = delete;
    HeldElsewhere& operator=(const HeldElsewhere&) = delete;

private:
    std::promise<void> m_taken;
    std::promise<void> m_release;
    std::thread m_thread;
};

}  // namespace cstest
