// Whether a try that ended is made again, and after how long: a reply is retried when the request's retry rules
// take it for retryable and the request may reach the server twice (not a POST); a failure without a reply when
// another try can help and cannot do harm. Never beyond the
// configured count, never once the request is cancelled, never once a stream has moved bytes.
#pragma once

#include "corservices/core/http/HttpTransferResult.h"

#include <cstdint>
#include <random>

namespace corservices {

class HttpRetryComponent {
public:
    HttpRetryComponent();

    // True when the request waits for another try: its retry count is raised, the retry logged, and `delay` is
    // the wait in milliseconds.
    bool scheduleRetry(const HttpTransferResult& result, std::uint64_t& delay);

private:
    bool isRetryable(const HttpTransferResult& result) const;

    // Spreads the retries of many clients; nothing depends on its sequence.
    std::minstd_rand m_random;
};

}  // namespace corservices
