// Tests of this binary run in a child; see ChildRun.h.
#include "tests/support/ChildRun.h"

#include "tests/support/TempDir.h"

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace testsupport {

ChildRun RunThisBinaryAlone(const std::string& filter, const std::vector<std::pair<std::string, std::string>>& variables)
{
    const TempDir folder;
    // The child's arguments and environment are made before the fork: a child of a process with threads may only make
    // calls that take no lock until it starts the program again.
    std::vector<std::pair<std::string, std::string>> added = variables;
    added.emplace_back("BRAMBLIA_TEST_TMP", folder.Path().string());
    std::vector<std::string> texts;
    for (const auto& [name, value] : added)
        texts.push_back(name + "=" + value);
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        bool replaced = false;
        for (const auto& entry : added)
            replaced = replaced || text.rfind(entry.first + "=", 0) == 0;
        if (!replaced)
            texts.push_back(text);
    }
    std::vector<char*> environment;
    for (std::string& text : texts)
        environment.push_back(text.data());
    environment.push_back(nullptr);
    std::string program = "test-in-a-child";
    std::string disabled = "--gtest_also_run_disabled_tests";
    std::string filtered = "--gtest_filter=" + filter;
    char* arguments[] = {program.data(), disabled.data(), filtered.data(), nullptr};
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
        execve("/proc/self/exe", arguments, environment.data());
        _exit(101);
    }
    close(output[1]);
    ChildRun run;
    char buffer[4096];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<size_t>(got));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    return run;
}

}  // namespace testsupport
