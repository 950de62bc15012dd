// SIGINT and SIGTERM end a run as closing the window does: the first sets the flag the frame loop
// watches, so the run shuts down in its order and saves the frame asked for. The same signal often
// comes twice at once (`timeout` signals the client and then its process group; Ctrl-C under
// tools/run.sh reaches the client from the terminal and from the script), so a repeat within the
// grace period is the same request; one after it ends the program at once, should the orderly end hang.
#pragma once

#include <atomic>
#include <cstdint>

inline constexpr int64_t kForcedStopGraceMs = 5000;

enum class StopSignalAnswer { kStopInOrder, kAlreadyStopping, kEndAtOnce };

// What a stop signal received at `nowMs` does, the first one (if any) having come at `firstMs`.
StopSignalAnswer AnswerStopSignal(bool stopping, int64_t firstMs, int64_t nowMs);

// Installs the handler for both signals; before SDL starts, which then leaves them to us.
void InstallStopSignals();
// Set once a stop signal came.
const std::atomic<bool>& StopRequested();
