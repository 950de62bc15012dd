// The per-thread slots behind AcquireGuard. A thread claims a slot on its first copy and gives it back when it
// ends. The slots are static: claiming, publishing and waiting allocate nothing.
#include <corservices/core/memory/AcquireGuard.h>

#include <cstddef>
#include <cstdint>
#include <thread>

namespace corservices {

namespace {

constexpr std::size_t kSlotCount = 256;

// One cache line per slot, so copies on different threads do not contend.
struct alignas(64) Slot {
    std::atomic<bool> owned{false};
    std::atomic<const RefCountedObject*> object{nullptr};
};

Slot s_slots[kSlotCount];
// Slots at this index and above have never been claimed; the final release scans only below it.
std::atomic<std::size_t> s_slotsInUse{0};
// Copies running on threads that found no free slot; a final release waits for all of them.
std::atomic<std::uint32_t> s_unslottedCopies{0};

Slot* claimSlot()
{
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        bool expected = false;
        if (s_slots[i].owned.compare_exchange_strong(expected, true)) {
            std::size_t inUse = s_slotsInUse.load();
            while (inUse < i + 1 && !s_slotsInUse.compare_exchange_weak(inUse, i + 1)) {
            }
            return &s_slots[i];
        }
    }
    return nullptr;
}

// The thread's claim on its slot, given back when the thread ends.
class ThreadSlot {
public:
    ThreadSlot() : m_slot(claimSlot()) {}
    ~ThreadSlot()
    {
        if (m_slot != nullptr) {
            m_slot->object.store(nullptr);
            m_slot->owned.store(false);
        }
    }
    ThreadSlot(const ThreadSlot&) = delete;
    ThreadSlot& operator=(const ThreadSlot&) = delete;

    Slot* get() const { return m_slot; }

private:
    Slot* m_slot;
};

Slot* threadSlot()
{
    thread_local ThreadSlot slot;
    return slot.get();
}

}  // namespace

AcquireGuard::AcquireGuard() : m_slot(nullptr)
{
    Slot* slot = threadSlot();
    if (slot != nullptr) {
        m_slot = &slot->object;
        return;
    }
    s_unslottedCopies.fetch_add(1);
}

AcquireGuard::~AcquireGuard()
{
    if (m_slot != nullptr) {
        m_slot->store(nullptr);
        return;
    }
    s_unslottedCopies.fetch_sub(1);
}

void AcquireGuard::waitUntilUnprotected(const RefCountedObject* object)
{
    const std::size_t inUse = s_slotsInUse.load();
    for (std::size_t i = 0; i < inUse; ++i) {
        while (s_slots[i].object.load() == object) {
            std::this_thread::yield();
        }
    }
    while (s_unslottedCopies.load() != 0) {
        std::this_thread::yield();
    }
}

}  // namespace corservices
