// The per-thread slots behind AcquireGuard. A thread claims a slot on its first copy and gives it back when it
// ends. The slots are static: claiming, publishing and waiting allocate nothing.
#include <corservices/core/memory/AcquireGuard.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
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
// Copies running on threads that found no free slot, counted by the parity of the epoch they began in. A final
// release moves the epoch on and waits only for the copies of the epoch it ended: those that began later cannot see
// its object, and waiting for every unslotted copy would never end while other threads keep copying. Releases that
// wait take turns, so each epoch is ended by one release at a time and none is reused while it still drains.
std::atomic<std::uint64_t> s_unslottedEpoch{0};
std::atomic<std::uint32_t> s_unslottedCopies[2]{};
std::mutex s_epochTurns;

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

AcquireGuard::AcquireGuard() : m_slot(nullptr), m_unslottedParity(0)
{
    Slot* slot = threadSlot();
    if (slot != nullptr) {
        m_slot = &slot->object;
        return;
    }
    // Counted in the epoch that was current when the count went up, so a release ending that epoch waits for it.
    for (;;) {
        const std::uint64_t epoch = s_unslottedEpoch.load();
        m_unslottedParity = static_cast<std::uint32_t>(epoch & 1);
        s_unslottedCopies[m_unslottedParity].fetch_add(1);
        if (s_unslottedEpoch.load() == epoch) {
            return;
        }
        s_unslottedCopies[m_unslottedParity].fetch_sub(1);
    }
}

AcquireGuard::~AcquireGuard()
{
    if (m_slot != nullptr) {
        m_slot->store(nullptr);
        return;
    }
    s_unslottedCopies[m_unslottedParity].fetch_sub(1);
}

void AcquireGuard::waitUntilUnprotected(const RefCountedObject* object)
{
    const std::size_t inUse = s_slotsInUse.load();
    for (std::size_t i = 0; i < inUse; ++i) {
        while (s_slots[i].object.load() == object) {
            std::this_thread::yield();
        }
    }
    if (s_unslottedCopies[0].load() == 0 && s_unslottedCopies[1].load() == 0) {
        return;
    }
    const std::lock_guard<std::mutex> turn(s_epochTurns);
    const auto ended = static_cast<std::size_t>(s_unslottedEpoch.fetch_add(1) & 1);
    while (s_unslottedCopies[ended].load() != 0) {
        std::this_thread::yield();
    }
}

}  // namespace corservices
