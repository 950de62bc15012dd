// The process-wide set-up of OpenSSL for the library's TLS (the websocket streams and libcurl's connections): a
// table of locks and the locking and thread-id callbacks through which OpenSSL takes them. OpenSSL 1.1 and later
// lock by themselves and ignore both callbacks; the table and the callbacks serve the older line.
#pragma once

#include "corservices/core/locks/MutexPrimitive.h"

namespace corservices {

class OpenSSLHelper {
public:
    // The lock count OpenSSL 1.0.2 asks for.
    static constexpr int kLockCount = 41;

    // Makes the lock table, installs the callbacks and initialises the TLS library; nothing when already done.
    static void initializeTlsLibrary();
    // Removes the callbacks and frees the table; nothing when not initialised. OpenSSL's own global clean-up is
    // left out on purpose: it cannot be undone, and a later configuration of the library or the host's own TLS
    // would find OpenSSL unusable.
    static void uninitializeTlsLibrary();
    static bool isInitialized();

    // Bit 0 of `mode` set: take lock number `type`, else release it. A number outside the table is ignored.
    static void lockingCallback(int mode, int type, const char* file, int line);
    // The calling thread's id.
    static unsigned long threadIdCallback();

private:
    static MutexPrimitive* s_locks;
};

}  // namespace corservices
