// The download's temporary file; see NetHTTPDownloadFile.h.
#include "engine/network/NetHTTPDownloadFile.h"

#include <cstdlib>
#include <unistd.h>

NetHTTPDownloadFile::~NetHTTPDownloadFile()
{
    Abandon();
}

bool NetHTTPDownloadFile::Open(const std::string& target)
{
    Abandon();
    // A fresh name of our own in the target's folder, so the final rename stays on one file system
    // and never meets a file someone else placed there.
    std::string pattern = target + ".part.XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return false;
    m_file = ::fdopen(fd, "wb");
    if (!m_file) {
        ::close(fd);
        ::unlink(pattern.c_str());
        return false;
    }
    m_target = target;
    m_temporary = pattern;
    return true;
}

bool NetHTTPDownloadFile::Write(const uint8_t* bytes, size_t count)
{
    return m_file && std::fwrite(bytes, 1, count, m_file) == count;
}

bool NetHTTPDownloadFile::Commit()
{
    if (!m_file)
        return false;
    const bool flushed = std::fflush(m_file) == 0;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (flushed && closed && std::rename(m_temporary.c_str(), m_target.c_str()) == 0)
        return true;
    ::unlink(m_temporary.c_str());
    return false;
}

void NetHTTPDownloadFile::Abandon()
{
    if (!m_file)
        return;
    std::fclose(m_file);
    m_file = nullptr;
    ::unlink(m_temporary.c_str());
}
