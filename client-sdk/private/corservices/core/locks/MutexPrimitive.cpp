// A recursive POSIX mutex.
#include "corservices/core/locks/MutexPrimitive.h"

namespace corservices {

// Wraps a pthread mutex whose type is set to recursive before it is initialised, since the default
// type does not promise that its owner may lock it again.
MutexPrimitive::MutexPrimitive()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_mutex, &attributes);
    // The mutex keeps its type once the attributes are gone.
    pthread_mutexattr_destroy(&attributes);
}

MutexPrimitive::~MutexPrimitive()
{
    pthread_mutex_destroy(&m_mutex);
}

void MutexPrimitive::enter()
{
    pthread_mutex_lock(&m_mutex);
}

void MutexPrimitive::leave()
{
    pthread_mutex_unlock(&m_mutex);
}

bool MutexPrimitive::tryEnter()
{
    return pthread_mutex_trylock(&m_mutex) == 0;
}

}  // namespace corservices
