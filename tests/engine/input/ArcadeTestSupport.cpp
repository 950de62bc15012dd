// The input tests' shared fixture.
#include "tests/engine/input/ArcadeTestSupport.h"

#include "engine/core/VariantList.h"

#include <algorithm>

// Sets up an input component on its own entity and records what it sends, so tests can inject
// keys, advance time and compare the events. Input messages are kept apart and filtered by the
// number in slot 0.
ArcadeTest::ArcadeTest()
{
    m_entity = m_app->GetEntityRoot()->AddEntity(new Entity("InputMenu"));
    m_arcade = m_entity->AddComponent(std::make_unique<ArcadeInputComponent>());
    m_eventConnection = m_app->VirtualKeySignal.connect([this](VariantList* list) {
        m_events.emplace_back(list->Get(0).GetUint32(), list->Get(1).GetUint32());
    });
    m_inputConnection = m_app->InputSignal.connect([this](VariantList* list) {
        if (list->Get(0).GetInt32() == 6)
            m_inputCodes.push_back(list->Get(2).GetUint32());
    });
}

// Shuts the application down while the recording vectors still exist, as members are destroyed
// after this body.
ArcadeTest::~ArcadeTest()
{
    KillApp();
}

void ArcadeTest::PassTime(uint32_t ms)
{
    while (ms > 0) {
        // Time advances in steps of at most 100 ms with an update after each, so 250 becomes 100,
        // 100 and 50, and timers run out in order.
        const uint32_t step = std::min<uint32_t>(ms, 100);
        m_system.Clock().AdvanceMs(step);
        m_app->Update();
        ms -= step;
    }
}

void ArcadeTest::RawKey(uint32_t key, uint32_t state, uint32_t modifiers)
{
    VariantList list;
    list.Get(0).SetUint32(key);
    list.Get(1).SetUint32(state);
    list.Get(2).SetUint32(0);
    list.Get(3).SetUint32(modifiers);
    m_app->RawKeySignal(&list);
}

ArcadeTest::Events ArcadeTest::TakeEvents()
{
    Events taken;
    // Swapping empties the record, so each check sees just the events since the last one.
    taken.swap(m_events);
    return taken;
}
