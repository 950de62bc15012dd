#include "source/StopSignals.h"

#include <csignal>
#include <ctime>

namespace {

std::atomic<bool> g_stopRequested{false};
std::atomic<int64_t> g_firstStopMs{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int64_t>::is_always_lock_free,
              "the stop state is written from a signal handler");

// clock_gettime is safe in a signal handler.
int64_t MonotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void OnStopSignal(int signal)
{
    const int64_t now = MonotonicMs();
    switch (AnswerStopSignal(g_stopRequested.load(), g_firstStopMs.load(), now)) {
    case StopSignalAnswer::kStopInOrder:
        g_firstStopMs.store(now);
        g_stopRequested.store(true);
        break;
    case StopSignalAnswer::kAlreadyStopping: break;
    case StopSignalAnswer::kEndAtOnce:
        // Blocked while this handler runs, the raised signal ends the program, by its default
        // action, as the handler returns.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        break;
    }
}

}  // namespace

StopSignalAnswer AnswerStopSignal(bool stopping, int64_t firstMs, int64_t nowMs)
{
    if (!stopping)
        return StopSignalAnswer::kStopInOrder;
    return nowMs - firstMs >= kForcedStopGraceMs ? StopSignalAnswer::kEndAtOnce : StopSignalAnswer::kAlreadyStopping;
}

void InstallStopSignals()
{
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Either signal holds back the other while the handler runs, so the two never race on the state.
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

const std::atomic<bool>& StopRequested() { return g_stopRequested; }
