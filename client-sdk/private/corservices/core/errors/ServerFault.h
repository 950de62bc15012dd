// The error of a failed HTTP call whose body uses the fault form: {"ErrorNumber" or "FaultNum": number,
// "Description" or "FaultDesc": text}. Derived classes map the server's error numbers to library codes
// (m_errorCodes) and may name the request (m_requestMethod, m_requestUrl) for the report.
#pragma once

#include <corservices/core/containers/Map.h>
#include <corservices/core/errors/ErrorDetails.h>
#include <corservices/core/errors/Errors.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class ServerFault {
public:
    // What the fault reads of a finished HTTP call.
    struct Response {
        // A cancelled call, and its error.
        bool canceled = false;
        ErrorDetails error;
        std::uint32_t statusCode = 0;
        String body;
    };

    // The default code with an empty message until the response says more.
    ServerFault(Errors::ErrorCode defaultErrorCode, const Response& response);
    virtual ~ServerFault() = default;

    // A cancelled call keeps its error. Otherwise the body is kept, and for the statuses 400 and 401 read as a
    // fault body (later members win); any other status gives the default code. A success status is reported as a
    // failed check: it is no fault.
    virtual void parseResponse(const Response& response);

    // The library's code for the fault. A cancellation code comes back as it is. Otherwise the server's error is
    // logged (Warning) and its number mapped through m_errorCodes, with a report (Debug); a number without a
    // mapping gives the default code, reported with the body (credentials masked).
    Errors::ErrorCode getErrorCode() const;
    const ErrorDetails& getErrorDetails() const { return m_errorDetails; }

protected:
    String m_requestMethod;
    String m_requestUrl;
    ErrorDetails m_errorDetails;
    String m_body;
    Errors::ErrorCode m_defaultErrorCode;
    Map<std::int32_t, Errors::ErrorCode> m_errorCodes;
};

}  // namespace corservices
