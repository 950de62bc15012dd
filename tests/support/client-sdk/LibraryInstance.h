// A configured library for the length of a test: the instances manager exists (so the library logs through its
// event log and sends failed checks to the host's assert slot) and is released at the end of the scope.
#pragma once

#include <string>
#include <vector>

namespace corservices {
class EventLog;
}

namespace cstest {

class LibraryInstance {
public:
    LibraryInstance();
    ~LibraryInstance();
    LibraryInstance(const LibraryInstance&) = delete;
    LibraryInstance& operator=(const LibraryInstance&) = delete;

    corservices::EventLog& eventLog();
    // Lines without the time-of-day prefix, so that tests compare them whole.
    void showPlainLines();
};

// The texts of the log lines the host received since the last take.
std::vector<std::string> takeLogTexts();

}  // namespace cstest
