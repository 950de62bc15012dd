// Waiting for a call and printing its failure.
#include "CallOutcome.h"

#include <corservices/core/errors/ErrorDetails.h>

#include <cstdint>
#include <cstdio>

namespace example {

namespace {

constexpr std::uint64_t kCallWaitMs = 120000;

}  // namespace

bool succeeded(corservices::AsyncResultBase& call, const char* what)
{
    if (!call.wait(kCallWaitMs)) {
        std::fprintf(stderr, "session_host: %s took more than %llu seconds: cancelled\n", what,
                     static_cast<unsigned long long>(kCallWaitMs / 1000));
        call.cancel();
    }
    if (call.hasSucceeded())
        return true;
    const corservices::ErrorDetails& error = call.getError();
    std::fprintf(stderr, "session_host: %s: failed with code %u: %s\n", what, error.m_code, error.m_message.getUtf8());
    return false;
}

}  // namespace example
