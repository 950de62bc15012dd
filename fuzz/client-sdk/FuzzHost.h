// The host every services fuzz target installs before its first input: the benchmarks' plain host (memory from
// malloc, log lines dropped), with failed checks taken as reported: malformed input is expected to fail checks, and
// that must not end the process.
#pragma once

#include "../../bench/client-sdk/BenchHost.h"

#include <corservices/core/errors/SystemChecker.h>

namespace fuzzhost {

inline void install()
{
    benchhost::install();
    // Without an assert slot in the host's log table every failed check reaches this callback.
    corservices::SystemChecker::RegisterSystemCheckCallBack([](const char*, const char*, unsigned int) {});
}

}  // namespace fuzzhost
