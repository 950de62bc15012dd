// A configured library for the length of a test: the instances manager exists (so the library logs through its
// event log and sends failed checks to the host's assert slot) and is released at the end of the scope. Its
// scheduler stays idle unless the test asks for the scheduler's own thread, and the lines the instance writes
// while it starts are taken before the test begins.
#pragma once

#include <corservices/core/configs/GameConfig.h>

#include <cstddef>
#include <string>
#include <vector>

namespace corservices {
class EventLog;
}

namespace cstest {

class LibraryInstance {
public:
    // Idle: jobs run only in the test's own dispatch passes and in waits. Running: on the scheduler's own thread,
    // as for a host.
    enum class SchedulerThread { Idle, Running };

    explicit LibraryInstance(SchedulerThread schedulerThread = SchedulerThread::Idle);
    ~LibraryInstance();
    LibraryInstance(const LibraryInstance&) = delete;
    LibraryInstance& operator=(const LibraryInstance&) = delete;

    corservices::EventLog& eventLog();
    // Lines without the time-of-day prefix, so that tests compare them whole.
    void showPlainLines();
};

inline constexpr const char* kTestApplicationId = "6a1f3c2e-9b4d-4e8a-a1c7-3f5e2d9b8c01";
// A game configuration for the tests: the application above, production, no build id and no secret key.
corservices::GameConfig testGameConfig();

// The texts of the log lines the host received since the last take.
std::vector<std::string> takeLogTexts();
// How many of `texts` hold `part`, and whether one does.
std::size_t countContaining(const std::vector<std::string>& texts, const std::string& part);
bool anyContains(const std::vector<std::string>& texts, const std::string& part);

}  // namespace cstest
