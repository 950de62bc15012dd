// The process's own state is watched in the services library's test binaries as in the game's: a leftover of each kind,
// planted by a test of this binary run alone in a child, fails that test and names the state (PlantedLeftovers.h).
#include "tests/support/PlantedLeftovers.h"

#include <gtest/gtest.h>

namespace {

TEST(PlantedLeftover, DISABLED_OfTheKindAsked) { testsupport::PlantTheLeftoverAsked(); }

TEST(ProcessOwnStateTest, ALeftoverOfEachKindFailsTheTestThatLeftIt) { testsupport::CheckEachPlantedLeftover(); }

}  // namespace
