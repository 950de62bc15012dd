// The platform's recursive mutual-exclusion object under every lock of the library: the thread that holds it may
// enter it again, and leaves it once per entry.
#pragma once


#include <pthread.h>

namespace corservices {

class MutexPrimitive {
public:
    MutexPrimitive();
    ~MutexPrimitive();
    MutexPrimitive(const MutexPrimitive&) = delete;
    MutexPrimitive& operator=(const MutexPrimitive&) = delete;

    // Waits until the calling thread owns the mutex.
    void enter();
    // Releases one entry of the calling thread.
    void leave();
    // Takes the mutex only when that needs no waiting (always for its owner); tells whether it did.
    bool tryEnter();

private:
    pthread_mutex_t m_mutex;
};

}  // namespace corservices
