// The host every services fuzz target installs before its first input: the benchmarks' plain host (memory from
// malloc, log lines dropped), with failed checks taken as reported: malformed input is expected to fail checks, and
// that must not end the process.
#pragma once

#include "../../bench/client-sdk/BenchHost.h"

#include "corservices/core/errors/SystemChecker.h"
#include "corservices/core/json/JsonNodesPoolManager.h"

#include <corservices/Corservices.h>
#include <corservices/core/host/Lifetime.h>

#include <cstdint>
#include <cstdlib>

namespace fuzzhost {

inline void install()
{
    benchhost::install();
    // Without an assert slot in the host's log table every failed check reaches this callback.
    corservices::SystemChecker::RegisterSystemCheckCallBack([](const char*, const char*, unsigned int) {});
}

// The host and the JSON node pools, for the targets that read JSON.
inline void installWithJson()
{
    install();
    corservices::setupCJSON();
}

// Every JSON node an input took went back to its pool; aborts otherwise.
inline void checkJsonNodesReturned()
{
    using corservices::JsonNodesPoolManager;
    const std::uint32_t pools = JsonNodesPoolManager::getNumberOfPools();
    if (JsonNodesPoolManager::getTotalNumberOfFreeNodes() != pools * JsonNodesPoolManager::getDefaultPoolSize())
        std::abort();
}

}  // namespace fuzzhost
