// The base of the REST error handlers: it turns a response whose status is not a success into the library's error
// code and message, in a fixed order: the service's own mapping (handleServerError), then the mapping by HTTP
// status common to every service, then the service's default code. Each service supplies a handler to its REST
// jobs; a handler belongs to one job and one thread at a time.
#pragma once

#include <corservices/core/errors/Errors.h>
#include <corservices/core/log/LogCategory.h>
#include <corservices/core/log/LogLevel.h>
#include <corservices/core/memory/RootObject.h>

#include <cstdint>

namespace corservices {

class HttpRequest;
class HttpResponse;
class Json;
struct RestServerFault;

class RestErrorHandler : public RootObject {
public:
    virtual ~RestErrorHandler() = default;
    // A new handler of the same class with the same values, from the library's object allocation.
    virtual RestErrorHandler* clone() const = 0;
    // Fills the handler's own tables; run once, before the first error the handler handles.
    virtual void initErrorCodes() {}
    // The service's mapping of a parsed error body to a library error code.
    virtual void handleServerError(RestServerFault& fault) = 0;
    // A last change to the finished record.
    virtual void adjustError(RestServerFault&) {}

    Errors::ErrorCode getDefaultErrorCode() const { return m_defaultErrorCode; }
    LogLevel::Enum getLogLevel() const { return m_logLevel; }
    LogCategory::Enum getLogCategory() const { return m_logCategory; }
    bool areErrorCodesInitialized() const { return m_errorCodesInitialized; }
    // Runs initErrorCodes the first time only; the handling of each error response starts with it.
    void ensureErrorCodesInitialized()
    {
        if (m_errorCodesInitialized)
            return;
        initErrorCodes();
        m_errorCodesInitialized = true;
    }

    // The fault of a response whose status is not a success: the error reply read (a body that is not JSON is
    // 96 for a 404, the default code otherwise), then the mappings in order; adjustError last.
    RestServerFault handleErrorResponse(const HttpRequest& request, const HttpResponse& response);
    // Reads the seven keys of the services' error reply; false, with the missing keys logged (Debug), when one is
    // absent or of another type. What was read stays in the fault.
    static bool parseJson(const Json& reply, RestServerFault& fault, LogCategory::Enum category);
    // The mapping by HTTP status common to every service (401 gives 93 ... 504 gives 106); any other status
    // leaves the fault unhandled, with a Warning line.
    static void handleCommonError(std::uint32_t httpStatus, LogCategory::Enum category, RestServerFault& fault);

protected:
    RestErrorHandler(Errors::ErrorCode defaultErrorCode, LogLevel::Enum level, LogCategory::Enum category)
        : m_defaultErrorCode(defaultErrorCode), m_logLevel(level), m_logCategory(category),
          m_errorCodesInitialized(false)
    {
    }
    RestErrorHandler(const RestErrorHandler&) = default;
    RestErrorHandler& operator=(const RestErrorHandler&) = delete;

    Errors::ErrorCode m_defaultErrorCode;
    LogLevel::Enum m_logLevel;
    LogCategory::Enum m_logCategory;
    bool m_errorCodesInitialized;
};

}  // namespace corservices
