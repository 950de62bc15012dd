// The readings of the process's own state; see ProcessOwnState.h.
#include "tests/support/ProcessOwnState.h"

#include <dirent.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

extern char** environ;

namespace testsupport {

namespace {

std::string Lines(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

std::string Hex(unsigned long long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", value);
    return text;
}

// The names of a folder's entries, but "." and "..".
std::vector<std::string> FolderEntries(const char* folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder);
    if (dir == nullptr)
        return names;
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    closedir(dir);
    return names;
}

std::string EnvironmentReading()
{
    std::vector<std::string> variables;
    for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable)
        variables.emplace_back(*variable);
    return Lines(std::move(variables));
}

std::string WorkingFolderReading()
{
    char folder[4096];
    return getcwd(folder, sizeof folder) != nullptr ? folder : "(none: " + std::string(std::strerror(errno)) + ")";
}

// Each entry of the working folder, a folder with a slash, a file with its size and the time it was last written.
std::string WorkingFolderEntriesReading()
{
    std::vector<std::string> lines;
    for (const std::string& name : FolderEntries(".")) {
        struct stat status {};
        if (lstat(name.c_str(), &status) != 0) {
            lines.push_back(name + " (gone while read)");
        } else if (S_ISDIR(status.st_mode)) {
            lines.push_back(name + "/");
        } else {
            lines.push_back(name + ": " + std::to_string(status.st_size) + " bytes, written at " +
                            std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec));
        }
    }
    return Lines(std::move(lines));
}

// The kernel's copy: reading the mask with umask() would set it for a moment, under every other thread's feet.
std::string FileModeMaskReading()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return line.substr(line.find_first_not_of(" \t", 6));
    }
    return "(not readable)";
}

std::string SignalName(int signal)
{
    const char* name = sigabbrev_np(signal);
    return name != nullptr ? std::string("SIG") + name : "signal " + std::to_string(signal);
}

// The C library sets this flag on every action it installs (its return from a handler), whatever it was given.
constexpr int kRestorerFlag = 0x04000000;

// Every signal whose disposition is not the default one: ignored, or its handler and flags (the flags of a default
// or ignored signal change nothing it does).
std::string SignalDispositionsReading()
{
    std::vector<std::string> lines;
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        if (signal == SIGKILL || signal == SIGSTOP || sigaction(signal, nullptr, &action) != 0)
            continue;
        const bool siginfo = (action.sa_flags & SA_SIGINFO) != 0;
        if (!siginfo && action.sa_handler == SIG_DFL)
            continue;
        if (!siginfo && action.sa_handler == SIG_IGN) {
            lines.push_back(SignalName(signal) + ": ignored");
            continue;
        }
        const void* handler = siginfo ? reinterpret_cast<void*>(action.sa_sigaction)
                                      : reinterpret_cast<void*>(action.sa_handler);
        lines.push_back(SignalName(signal) + ": handler " + Hex(reinterpret_cast<uintptr_t>(handler)) + ", flags " +
                        Hex(static_cast<unsigned>(action.sa_flags & ~kRestorerFlag)));
    }
    return Lines(std::move(lines));
}

// Keeps every signal's action; what it returns puts them back.
std::function<void()> KeepSignalDispositions()
{
    std::vector<std::pair<int, struct sigaction>> kept;
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        if (signal != SIGKILL && signal != SIGSTOP && sigaction(signal, nullptr, &action) == 0)
            kept.emplace_back(signal, action);
    }
    return [kept] {
        for (const auto& [signal, action] : kept)
            sigaction(signal, &action, nullptr);
    };
}

// The signals the thread that runs the tests blocks.
std::string BlockedSignalsReading()
{
    sigset_t blocked;
    sigemptyset(&blocked);
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    std::vector<std::string> lines;
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&blocked, signal) == 1)
            lines.push_back(SignalName(signal));
    }
    return Lines(std::move(lines));
}

std::string LimitText(rlim_t value) { return value == RLIM_INFINITY ? "unlimited" : std::to_string(value); }

std::string ResourceLimitsReading()
{
    const std::pair<int, const char*> limits[] = {
        {RLIMIT_CPU, "processor time"},       {RLIMIT_FSIZE, "file size"},
        {RLIMIT_DATA, "data"},                {RLIMIT_STACK, "stack"},
        {RLIMIT_CORE, "core file"},           {RLIMIT_RSS, "resident set"},
        {RLIMIT_NPROC, "processes"},          {RLIMIT_NOFILE, "open files"},
        {RLIMIT_MEMLOCK, "locked memory"},    {RLIMIT_AS, "address space"},
        {RLIMIT_LOCKS, "file locks"},         {RLIMIT_SIGPENDING, "pending signals"},
        {RLIMIT_MSGQUEUE, "message queues"},  {RLIMIT_NICE, "nice ceiling"},
        {RLIMIT_RTPRIO, "real-time priority"}, {RLIMIT_RTTIME, "real-time processor time"},
    };
    std::vector<std::string> lines;
    for (const auto& [resource, name] : limits) {
        rlimit limit{};
        if (getrlimit(resource, &limit) == 0)
            lines.push_back(std::string(name) + ": " + LimitText(limit.rlim_cur) + " of " + LimitText(limit.rlim_max));
    }
    return Lines(std::move(lines));
}

// One line a thread: its name.
std::string ThreadsReading()
{
    std::vector<std::string> names;
    for (const std::string& thread : FolderEntries("/proc/self/task")) {
        std::ifstream comm("/proc/self/task/" + thread + "/comm");
        std::string name;
        // A thread that ended between the listing and this read is no longer running.
        if (std::getline(comm, name))
            names.push_back(name);
    }
    return Lines(std::move(names));
}

}  // namespace

std::vector<WatchedState> ProcessOwnStateWatches()
{
    return {
        {"environment", EnvironmentReading, "setenv or unsetenv of what the test changed"},
        {"working folder", WorkingFolderReading, "chdir back to the folder"},
        {"entries of the working folder", WorkingFolderEntriesReading,
         "removing what the test wrote there (a file of a relative name lands there)"},
        {"file-mode mask", FileModeMaskReading, "umask with the mask it had"},
        {"signal dispositions", SignalDispositionsReading,
         "sigaction with the action the signal had (std::signal does not keep its flags)", KeepSignalDispositions},
        {"signals blocked by the tests' thread", BlockedSignalsReading, "pthread_sigmask with the set it had"},
        {"resource limits", ResourceLimitsReading, "setrlimit with the limit it had"},
        {"running threads", ThreadsReading, "ending and joining the threads the test started", {}, true},
    };
}

}  // namespace testsupport
