// The place of a test's watch on a library thread: a removal waits for the thread inside the watch, so the watch may
// end as soon as it was removed; seeded walks of three watches set, replaced by another or by themselves and removed
// while a library thread calls the slot, each watch and each of those dealt to every run: only the watch set last
// is entered once its setting returned.
#include "corservices/core/threads/WatchSlot.h"
#include "tests/support/ModelWalks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace corservices {
namespace {

struct HeldWatch {
    std::atomic<bool> inside{false};
    std::atomic<bool> mayLeave{false};
    std::atomic<bool> left{false};

    void step()
    {
        inside.store(true);
        while (!mayLeave.load())
            std::this_thread::yield();
        left.store(true);
    }
};

TEST(WatchSlotTest, ARemovalReturnsOnlyOnceTheThreadInsideTheWatchLeftIt)
{
    WatchSlot<HeldWatch> slot;
    HeldWatch watch;
    slot.set(&watch);
    std::thread library([&slot] { slot.call([](HeldWatch& held) { held.step(); }); });
    while (!watch.inside.load())
        std::this_thread::yield();

    std::atomic<bool> removing{false};
    std::atomic<bool> leftBeforeRemoved{false};
    std::thread test([&] {
        removing.store(true);
        slot.set(nullptr);
        leftBeforeRemoved.store(watch.left.load());
    });
    while (!removing.load())
        std::this_thread::yield();
    // A while for the removal to return, were it not waiting.
    for (int i = 0; i < 10000; ++i)
        std::this_thread::yield();
    watch.mayLeave.store(true);
    test.join();
    library.join();
    EXPECT_TRUE(leftBeforeRemoved.load());

    // Removed, the watch is called no more.
    watch.left.store(false);
    slot.call([](HeldWatch& held) { held.step(); });
    EXPECT_FALSE(watch.left.load());
}

// Three watches and a library thread calling the slot over and over, as the scheduler's cancels and the websocket
// worker do.
class CalledSlot {
public:
    static constexpr int kWatches = 3;
    struct CountingWatch {
        std::atomic<int> entered{0};
    };

    CalledSlot()
        : m_library([this] {
              while (!m_stopping.load()) {
                  m_slot.call([](CountingWatch& watch) { ++watch.entered; });
                  ++m_calls;
              }
          })
    {
    }
    ~CalledSlot()
    {
        m_stopping.store(true);
        m_library.join();
    }

    // Sets watch `index` (none for a removal); once it returned, the library's next calls enter only it.
    void Set(std::optional<int> index) { m_slot.set(index ? &m_watches[*index] : nullptr); }

    // Whether, over the library's next calls, only watch `expected` was entered (and it was).
    bool OnlyEntered(std::optional<int> expected)
    {
        std::array<int, kWatches> before{};
        for (int i = 0; i < kWatches; ++i)
            before[i] = m_watches[i].entered.load();
        // Two whole calls after the snapshot: the first may have begun before it.
        const long long start = m_calls.load();
        while (m_calls.load() < start + 2)
            std::this_thread::yield();
        for (int i = 0; i < kWatches; ++i) {
            const bool grew = m_watches[i].entered.load() > before[i];
            if (grew != (expected == i))
                return false;
        }
        return true;
    }

private:
    WatchSlot<CountingWatch> m_slot;
    std::array<CountingWatch, kWatches> m_watches;
    std::atomic<bool> m_stopping{false};
    std::atomic<long long> m_calls{0};
    std::thread m_library;
};

// The model: the watch set last, none after a removal.
struct SetWatch {
    std::optional<int> current;
};

// What a step may do: set one of the watches, or remove the one set.
const std::vector<std::optional<int>>& EveryChoice()
{
    static const std::vector<std::optional<int>> choices = {0, 1, 2, std::nullopt};
    return choices;
}

// The kind of a step that makes `choice` where `current` is set: which watch, and what it replaces (none,
// itself or another, which the slot must stop entering).
std::string KindOf(std::optional<int> current, std::optional<int> choice)
{
    if (!choice)
        return current ? "remove the watch" : "remove where none is set";
    const std::string kind = "set watch " + std::to_string(*choice);
    return kind + (!current ? " where none is set" : *current == *choice ? " again" : " in place of another");
}

std::vector<std::string> EveryKind()
{
    std::vector<std::string> kinds;
    for (const std::optional<int> choice : EveryChoice()) {
        for (const std::optional<int> current : EveryChoice()) {
            if (std::find(kinds.begin(), kinds.end(), KindOf(current, choice)) == kinds.end())
                kinds.push_back(KindOf(current, choice));
        }
    }
    return kinds;
}

class SetOrRemove : public rc::state::Command<SetWatch, CalledSlot> {
public:
    // A watch three times as often as a removal, each watch alike at every size.
    explicit SetOrRemove(const SetWatch& model)
        : index(testsupport::DealtInput(
              rc::gen::weightedOneOf<std::optional<int>>(
                  {{3, rc::gen::element<std::optional<int>>(0, 1, 2)}, {1, rc::gen::just(std::optional<int>())}}),
              EveryChoice(), [&model](std::optional<int> choice) { return KindOf(model.current, choice); }))
    {
    }

    std::optional<int> index;

    void apply(SetWatch& model) const override { model.current = index; }
    void run(const SetWatch& model, CalledSlot& slot) const override
    {
        testsupport::NoteWalkStep(KindOf(model.current, index));
        slot.Set(index);
        RC_ASSERT(slot.OnlyEntered(nextState(model).current));
    }
    void show(std::ostream& out) const override
    {
        if (index)
            out << "set watch " << *index;
        else
            out << "remove the watch";
    }
};

TEST(WatchSlotTest, WalksOfThreeWatchesEnterOnlyTheOneSetLast)
{
    testsupport::CheckWalks({.walks = 300, .maxSteps = 12, .kinds = EveryKind()}, [] {
        CalledSlot slot;
        rc::state::check(SetWatch{}, slot, rc::state::gen::execOneOfWithArgs<SetOrRemove>());
    });
}

}  // namespace
}  // namespace corservices
