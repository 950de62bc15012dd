// A configured library for the length of a test: the instances manager exists (so the library logs through its
// event log and sends failed checks to the host's assert slot) and is released at the end of the scope.
#pragma once

#include <corservices/core/configs/GameConfig.h>
#include <corservices/core/configs/SystemConfig.h>

#include <string>
#include <vector>

namespace corservices {
class EventLog;
}

namespace cstest {

class LibraryInstance {
public:
    explicit LibraryInstance(const corservices::SystemConfig& systemConfig = corservices::SystemConfig());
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

}  // namespace cstest
