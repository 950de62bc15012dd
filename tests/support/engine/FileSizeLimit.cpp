// The process's file-size limit for a while; see FileSizeLimit.h.
#include "tests/support/engine/FileSizeLimit.h"

namespace testsupport {

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // Both flags stay false on this path, so the destructor then changes nothing.
    if (bytes == 0 || getrlimit(RLIMIT_FSIZE, &m_savedLimit) != 0)
        return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // The signal must be ignored before the limit drops, or a write in between could end the
    // process.
    m_signalIgnored = sigaction(SIGXFSZ, &ignore, &m_savedAction) == 0;
    rlimit limit = m_savedLimit;
    // Only the soft limit moves; the kept hard limit lets the destructor raise it again without
    // privileges.
    limit.rlim_cur = bytes;
    m_set = m_signalIgnored && setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_set)
        setrlimit(RLIMIT_FSIZE, &m_savedLimit);
    if (m_signalIgnored)
        sigaction(SIGXFSZ, &m_savedAction, nullptr);
}

}  // namespace testsupport
