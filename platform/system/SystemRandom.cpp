// Random bytes from the kernel.
#include "platform/system/SystemRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>

namespace platform {

namespace {

SystemRandomSource* g_systemRandomSource = nullptr;

}  // namespace

void SetSystemRandomSource(SystemRandomSource* source) { g_systemRandomSource = source; }

bool FillSystemRandom(void* buffer, size_t size)
{
    if (g_systemRandomSource)
        return g_systemRandomSource->Fill(buffer, size);
    auto* at = static_cast<uint8_t*>(buffer);
    // getrandom may deliver fewer bytes than asked for, so the loop continues behind those already
    // written. A size of 0 succeeds without a call.
    while (size > 0) {
        const ssize_t got = getrandom(at, size, 0);
        // A signal interrupted the call before it gave anything; try again.
        if (got < 0 && errno == EINTR)
            continue;
        // The buffer may be partly filled by now.
        if (got <= 0)
            return false;
        at += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace platform
