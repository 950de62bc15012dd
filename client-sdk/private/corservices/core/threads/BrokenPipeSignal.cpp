// The calling thread's signal mask gains SIGPIPE; a signal raised for the thread then stays pending, unseen.
#include "corservices/core/threads/BrokenPipeSignal.h"

#include <csignal>

#include <pthread.h>

namespace corservices {

void blockBrokenPipeSignal()
{
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
}

}  // namespace corservices
