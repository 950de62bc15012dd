// Bytes moved by requests: request bytes sent (header block and body) and reply bytes received.
#pragma once

#include <cstdint>

namespace corservices {

struct HttpTrafficStats {
    std::uint64_t m_bytesSent = 0;
    std::uint64_t m_bytesReceived = 0;

    HttpTrafficStats operator-(const HttpTrafficStats& other) const
    {
        return HttpTrafficStats{m_bytesSent - other.m_bytesSent, m_bytesReceived - other.m_bytesReceived};
    }
    HttpTrafficStats& operator+=(const HttpTrafficStats& other)
    {
        m_bytesSent += other.m_bytesSent;
        m_bytesReceived += other.m_bytesReceived;
        return *this;
    }
};

}  // namespace corservices
