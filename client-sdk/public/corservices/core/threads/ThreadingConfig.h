// How the library's threads run: the processor affinity mask and the priority every library thread gets at its
// start, and a stack size that is carried with the configuration (threads get the system's default stack).
// The host hands it in with its system configuration; the library instance keeps a copy.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

// Thread priorities of the configuration; any other value runs the thread at normal priority after a report.
enum ThreadPriority : std::uint32_t {
    CS_PRIORITY_LOW = 0,
    CS_PRIORITY_NORMAL = 1,
    CS_PRIORITY_HIGH = 2,
};

struct CORSERVICES_API ThreadingConfig {
    // All bits set leaves the affinity of the threads alone.
    static constexpr std::uint32_t DEFAULT_AFFINITY = 0xFFFFFFFFu;
    static constexpr std::uint32_t DEFAULT_PRIORITY = CS_PRIORITY_NORMAL;
    static constexpr std::uint32_t DEFAULT_STACK_SIZE = 65536;

    explicit ThreadingConfig(std::uint32_t affinity = DEFAULT_AFFINITY, std::uint32_t priority = DEFAULT_PRIORITY,
                             std::uint32_t stackSize = DEFAULT_STACK_SIZE)
        : m_affinity(affinity), m_priority(priority), m_stackSize(stackSize)
    {
    }

    // Bit n lets the threads run on processor n.
    std::uint32_t m_affinity;
    std::uint32_t m_priority;
    std::uint32_t m_stackSize;
};

}  // namespace corservices
