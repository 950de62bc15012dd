// Writing a whole buffer to a file descriptor, as the crash handler, the log and the safe file
// writer need it: only write(2), so it may run in a signal handler.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

// False when write fails; an interrupted write is retried.
[[nodiscard]] inline bool WriteAll(int fd, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}
