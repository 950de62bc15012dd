// Leftovers of the process's own state planted by a test, to show that the binary's listener fails the test that
// left one (ProcessOwnState.h): each kind is planted by one test of the binary's own, kept out of its runs
// (DISABLED_), which a child process of the binary runs alone (ChildRun.h); the child must fail that test and name
// the state.
//
// A binary that holds the check defines the planted test, which plants the kind the child is told, beside the check:
//   TEST(PlantedLeftover, DISABLED_OfTheKindAsked) { testsupport::PlantTheLeftoverAsked(); }
//   TEST(ProcessOwnStateTest, ALeftoverOfEachKindFailsTheTestThatLeftIt) { testsupport::CheckEachPlantedLeftover(); }
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct LeftoverKind {
    // What the plant leaves ("an environment variable set").
    std::string what;
    // The watched state whose failure it must give (a WatchedState's name); empty for a test that plants nothing and
    // passes.
    std::string state;
};

const std::vector<LeftoverKind>& LeftoverKinds();

// In the child: plants the kind its environment names, and leaves it.
void PlantTheLeftoverAsked();

// Fails the current test unless the child fails for each kind, naming its state, and passes when it plants nothing.
void CheckEachPlantedLeftover();

}  // namespace testsupport
