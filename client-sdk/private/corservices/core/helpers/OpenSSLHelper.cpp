// OpenSSL's lock table and callbacks. The table lives between the instance's start and its destruction; OpenSSL
// releases that use the callbacks call them from any thread doing TLS, each entry being an independent lock.
#include "corservices/core/helpers/OpenSSLHelper.h"

#include "corservices/core/locks/CurrentThreadId.h"

#include <corservices/core/memory/Allocation.h>
#include <corservices/core/memory/AllocationKind.h>

#include <openssl/crypto.h>
#include <openssl/ssl.h>

namespace corservices {

MutexPrimitive* OpenSSLHelper::s_locks = nullptr;

void OpenSSLHelper::initializeTlsLibrary()
{
    if (s_locks)
        return;
    s_locks = allocateArray<MutexPrimitive>(kLockCount, DefaultAlignment, LibraryCategory, CORSERVICES_HERE);
    // Both are empty macros from OpenSSL 1.1 on.
    CRYPTO_set_locking_callback(&OpenSSLHelper::lockingCallback);
    CRYPTO_set_id_callback(&OpenSSLHelper::threadIdCallback);
    OPENSSL_init_ssl(0, nullptr);
}

void OpenSSLHelper::uninitializeTlsLibrary()
{
    if (!s_locks)
        return;
    CRYPTO_set_id_callback(nullptr);
    CRYPTO_set_locking_callback(nullptr);
    deleteArray(s_locks, CORSERVICES_HERE);
}

bool OpenSSLHelper::isInitialized()
{
    return s_locks != nullptr;
}

void OpenSSLHelper::lockingCallback(int mode, int type, const char*, int)
{
    if (!s_locks || type < 0 || type >= kLockCount)
        return;
    if (mode & 1)
        s_locks[type].enter();
    else
        s_locks[type].leave();
}

unsigned long OpenSSLHelper::threadIdCallback()
{
    return getCurrentThreadId();
}

}  // namespace corservices
