// A configured library for the length of a test: the instances manager exists (so the library logs through its
// event log and sends failed checks to the host's assert slot) and is released at the end of the scope.
#pragma once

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
};

}  // namespace cstest
