// How one try of a request ended, as the transfer side hands it back to the engine: a reply (code 0, whatever its
// status) or the error that ended it, whether the request went out, and how far a streamed body got.
#pragma once

#include "corservices/core/http/HttpRequestContext.h"

#include <corservices/core/errors/Errors.h>
#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/memory/SmartPtr.h>

#include <cstdint>

namespace corservices {

struct HttpTransferResult {
    SmartPtr<HttpRequestContext> m_context;
    Errors::ErrorCode m_code = Errors::SUCCESS;
    HttpResponse m_response;
    // The stream bytes moved through the host's buffers; a try that moved any cannot be made again.
    std::uint64_t m_streamOffset = 0;
    // Its request line went out (past a proxy's tunnel and the TLS handshake): broken off after that, the service
    // may have carried it out.
    bool m_sent = false;
};

}  // namespace corservices
