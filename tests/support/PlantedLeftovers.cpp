// Planted leftovers of the process's own state and the child that runs one; see PlantedLeftovers.h.
#include "tests/support/PlantedLeftovers.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace testsupport {

namespace {

constexpr const char* kKindVariable = "BRAMBLIA_PLANTED_LEFTOVER";

void PlantedHandler(int) {}

// A thread that waits for ever, until the process ends.
void LeaveAThreadRunning()
{
    std::thread([] {
        for (;;)
            pause();
    }).detach();
}

void LowerAResourceLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_cur > 64 ? limit.rlim_cur - 1 : limit.rlim_cur + 1;
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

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
        throw std::runtime_error("no leftover of kind \"" + kind + "\"");
    }
}

PlantedRun RunPlantedLeftover(const LeftoverKind& kind)
{
    const TempDir folder;
    // The child's environment is made before the fork: a child of a process with threads may only make calls that
    // take no lock until it starts the program again.
    std::vector<std::string> variables{std::string(kKindVariable) + "=" + kind.state,
                                       "BRAMBLIA_TEST_TMP=" + folder.Path().string()};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        if (text.rfind(std::string(kKindVariable) + "=", 0) != 0 && text.rfind("BRAMBLIA_TEST_TMP=", 0) != 0)
            variables.push_back(text);
    }
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    const std::string childFolder = folder.Path().string();
    int output[2];
    if (pipe(output) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        close(output[0]);
        close(output[1]);
        if (chdir(childFolder.c_str()) != 0)
            _exit(100);
        execle("/proc/self/exe", "planted-leftover", "--gtest_also_run_disabled_tests",
               "--gtest_filter=PlantedLeftover.DISABLED_OfTheKindAsked", static_cast<char*>(nullptr),
               environment.data());
        _exit(101);
    }
    close(output[1]);
    PlantedRun run;
    char buffer[4096];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<size_t>(got));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    return run;
}

void CheckEachPlantedLeftover()
{
    std::vector<LeftoverKind> kinds = LeftoverKinds();
    kinds.push_back({"nothing", ""});
    for (const LeftoverKind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const PlantedRun run = RunPlantedLeftover(kind);
        EXPECT_EQ(run.failed, !kind.state.empty()) << run.output;
        if (kind.state.empty())
            continue;
        EXPECT_NE(run.output.find("The test left process-wide state changed"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("\n  " + kind.state + ":"), std::string::npos) << run.output;
    }
}

}  // namespace testsupport
