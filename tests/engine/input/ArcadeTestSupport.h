// What the input tests share: a live application with an "InputMenu" entity carrying an arcade
// input component, the arcade events and input messages it sent, and system time moved by hand.
#pragma once

#include "engine/core/Entity.h"
#include "engine/input/ArcadeInputComponent.h"
#include "tests/support/engine/AppTest.h"

#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ArcadeTest : public testsupport::AppTest {
protected:
    using Events = std::vector<std::pair<uint32_t, uint32_t>>;

    ArcadeTest();
    ~ArcadeTest() override;

    // Moves the system clock forward and runs application updates (the frame clock takes at most
    // 100 ms per update), as frames would.
    void PassTime(uint32_t ms);
    // A raw key event as the window layer sends it.
    void RawKey(uint32_t key, uint32_t state, uint32_t modifiers = 0);
    // The arcade events so far, then forgotten.
    Events TakeEvents();

    Entity* m_entity = nullptr;
    ArcadeInputComponent* m_arcade = nullptr;
    Events m_events;
    std::vector<uint32_t> m_inputCodes;
    boost::signals2::scoped_connection m_eventConnection;
    boost::signals2::scoped_connection m_inputConnection;
};
