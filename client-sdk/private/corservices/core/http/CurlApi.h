// libcurl's process-wide set-up, with every block libcurl allocates coming from the host's memory interface.
// libcurl's global state is shared by the whole process: each engine initialises it once at its start and cleans
// it up once at its end, while the host's memory interface is still installed; libcurl counts the calls.
#pragma once

namespace corservices {

class CurlApi {
public:
    // True when libcurl is ready.
    bool globalInit() const;
    void globalCleanup() const;
};

}  // namespace corservices
