// The base of the REST error handlers: what a service maps a failed response to, and the level and category its
// failures are logged with. The handling of a response itself comes with the REST-call framework.
#pragma once

#include <corservices/core/errors/Errors.h>
#include <corservices/core/log/LogCategory.h>
#include <corservices/core/log/LogLevel.h>
#include <corservices/core/memory/RootObject.h>

namespace corservices {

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
