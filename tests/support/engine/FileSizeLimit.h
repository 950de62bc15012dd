// While it lives, a write that would take a file past a size fails as on a full disk: the process's file-size limit
// (which binds root too) is lowered, and SIGXFSZ, which a write past it raises and whose default ends the process, is
// ignored. Both are put back exactly as they were when it ends, however the test goes on.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace testsupport {

class FileSizeLimit {
public:
    // 0 leaves writing unlimited. Whether the limit was set shows in Set().
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Set() const { return m_set; }

private:
    rlimit m_savedLimit{};
    struct sigaction m_savedAction {};
    bool m_signalIgnored = false;
    bool m_set = false;
};

}  // namespace testsupport
