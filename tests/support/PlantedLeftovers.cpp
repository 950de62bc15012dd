// Planted leftovers of the process's own state and the child that runs one; see PlantedLeftovers.h.
#include "tests/support/PlantedLeftovers.h"

#include "tests/support/ChildRun.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace testsupport {

namespace {

// CheckEachPlantedLeftover sets this variable for the child and PlantTheLeftoverAsked reads it
// there, so both must go through this one name.
constexpr const char* kKindVariable = "BRAMBLIA_PLANTED_LEFTOVER";

// Never needs to do anything: installing it is enough to make the signal's disposition differ from
// the default.
void PlantedHandler(int) {}

// A thread that waits for ever, until the process ends.
void LeaveAThreadRunning()
{
    // Detached because destroying a joinable std::thread ends the process. The loop is needed as
    // pause() returns whenever a signal handler has run.
    std::thread([] {
        for (;;)
            pause();
    }).detach();
}

// Moves only the soft limit, by one: 1024 becomes 1023, while 64 becomes 65, so that a low limit
// is not cut further.
void LowerAResourceLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_cur > 64 ? limit.rlim_cur - 1 : limit.rlim_cur + 1;
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

// Each `state` string is at once the value given to the child, a branch of PlantTheLeftoverAsked
// and a watch's name in ProcessOwnStateWatches, so a rename must reach all three.
const std::vector<LeftoverKind>& LeftoverKinds()
{
    static const std::vector<LeftoverKind> kinds = {
        {"an environment variable set", "environment"},
        {"the working folder changed", "working folder"},
        {"a file written into the working folder", "entries of the working folder"},
        {"the file-mode mask changed", "file-mode mask"},
        {"a signal handler installed", "signal dispositions"},
        {"a signal blocked", "signals blocked by the tests' thread"},
        {"a resource limit lowered", "resource limits"},
        {"a thread left running", "running threads"},
    };
    return kinds;
}

void PlantTheLeftoverAsked()
{
    const char* asked = std::getenv(kKindVariable);
    const std::string kind = asked != nullptr ? asked : "";
    if (kind.empty()) {
        return;
    } else if (kind == "environment") {
        setenv("BRAMBLIA_PLANTED_VARIABLE", "left", 1);
    } else if (kind == "working folder") {
        if (chdir("..") != 0)
            throw std::runtime_error("chdir failed");
    } else if (kind == "entries of the working folder") {
        std::ofstream("planted-leftover.txt") << "left\n";
    } else if (kind == "file-mode mask") {
        // The inner call returns the old mask and the outer one sets it with its low six bits
        // flipped, so the result differs whatever the mask was: 022 becomes 055.
        umask(umask(0) ^ 077);
    } else if (kind == "signal dispositions") {
        signal(SIGUSR2, &PlantedHandler);
    } else if (kind == "signals blocked by the tests' thread") {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGUSR2);
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
    } else if (kind == "resource limits") {
        LowerAResourceLimit();
    } else if (kind == "running threads") {
        LeaveAThreadRunning();
    } else {
        // A kind added to the list without a branch here ends in this exception, not in a plant
        // that silently does nothing.
        throw std::runtime_error("no leftover of kind \"" + kind + "\"");
    }
}

void CheckEachPlantedLeftover()
{
    std::vector<LeftoverKind> kinds = LeftoverKinds();
    // The control run: with an empty kind the child must pass, which shows that the other failures
    // come from the plants.
    kinds.push_back({"nothing", ""});
    for (const LeftoverKind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const ChildRun run =
            RunThisBinaryAlone("PlantedLeftover.DISABLED_OfTheKindAsked", {{kKindVariable, kind.state}});
        EXPECT_EQ(run.failed, !kind.state.empty()) << run.output;
        if (kind.state.empty())
            continue;
        EXPECT_NE(run.output.find("The test left process-wide state changed"), std::string::npos) << run.output;
        // The line start and the colon pin the whole name as ProcessStateListener::Differences
        // prints it: "working folder" is not found in the line of "entries of the working folder".
        EXPECT_NE(run.output.find("\n  " + kind.state + ":"), std::string::npos) << run.output;
    }
}

}  // namespace testsupport
