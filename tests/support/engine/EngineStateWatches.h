// The process-wide state of the engine and the platform layer that every game client test binary watches
// (tests/support/ProcessStateListener.h); the game's binaries add the game's (tests/support/game/GameStateWatches.cpp).
// EngineStateWatches.cpp lists what a search for process-wide objects found and why each is watched or not.
#pragma once

#include "tests/support/ProcessStateWatches.h"

#include <vector>

namespace testsupport {

std::vector<WatchedState> EngineStateWatches();

}  // namespace testsupport
