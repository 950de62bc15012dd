// The preconditions of the service operations, and the report of a failed argument check.
#include "corservices/core/helpers/ServiceRequirements.h"

#include "corservices/core/errors/LibraryErrors.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/RemoteLoggerHelper.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/PlatformHelper.h>
#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/configuration/ConfigurationClient.h>

namespace corservices {

namespace {

constexpr Errors::ErrorCode kSuspended = 9;
constexpr Errors::ErrorCode kNoLinkedAccount = 259;

ErrorDetails passed()
{
    return ErrorDetails(Errors::SUCCESS, "", nullptr, 0);
}

// The caller's file and line go into both the log and the details, so a failure points at the
// place that asked for the check rather than at this helper. `logText` reaches the log alone; the
// result carries `message`.
ErrorDetails failed(Errors::ErrorCode code, const char* message, const char* logText, const char* file,
                    std::uint32_t line)
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core, logText << file << " at Line #" << line);
    return ErrorDetails(code, message, file, line);
}

}  // namespace

// The text of the rejected value goes to the log only, while the details keep the bare message. No
// file or line is passed in, so the location recorded is this function's own.
ErrorDetails reportInvalidArgument(const char* message, const String& valueText, LogCategory::Enum category,
                                   Errors::ErrorCode code)
{
    CORSERVICES_LOG(LogLevel::Error, category, message << " " << valueText);
    return ErrorDetails(code, String(message), CORSERVICES_HERE);
}

ErrorDetails checkPlatformNotSuspended(const char* file, std::uint32_t line)
{
    if (PlatformHelper::getState() != PlatformHelper::Suspended)
        return passed();
    return failed(kSuspended, "Cannot launch new service calls while the platform is suspended",
                  "Validating service requirements failed: ", file, line);
}

ErrorDetails checkSessionCreated(const AuthenticationClient& client, const char* file, std::uint32_t line)
{
    // Read once, so that the verdict and the message chosen below agree. A login in progress fails
    // the check even while valid session info is held.
    const bool creating = client.isLoginProcessing();
    if (!creating && client.hasValidSessionInfo())
        return passed();
    return failed(LibraryErrors::kNoSession,
                  creating ? "Session creation to CorServices is in progress." : "Session to CorServices is not created",
                  "Validating service requirements failed: ", file, line);
}

ErrorDetails checkServiceRequirements(const AuthenticationClient& client, const char* file, std::uint32_t line)
{
    // Suspension wins when both conditions fail: the caller gets code 9 and the session is not
    // looked at.
    const ErrorDetails platform = checkPlatformNotSuspended(file, line);
    return platform.m_code != Errors::SUCCESS ? platform : checkSessionCreated(client, file, line);
}

bool validateServiceRequirements(const AuthenticationClient& client, const char* file, std::uint32_t line)
{
    // The details are dropped here, but a failure has already been logged by the check that found
    // it.
    return checkServiceRequirements(client, file, line).m_code == Errors::SUCCESS;
}

ErrorDetails checkPlayerAccountLinked(const AuthenticationClient& client, const char* file, std::uint32_t line)
{
    const ErrorDetails requirements = checkServiceRequirements(client, file, line);
    if (requirements.m_code != Errors::SUCCESS)
        return requirements;
    // Reached only after the session check has passed, so an invalid session here is a broken
    // expectation and is reported as such, not returned as an ordinary failure. The linked-account
    // test below reads this same local object.
    const SessionInfo session = client.getSessionInfo();
    CORSERVICES_CHECK(session.isValid(), "The sessionInfo shall not be null when the player is connected.",
                      "sessionInfo.isValid()");
    if (session.hasUserAccountLinked())
        return passed();
    return failed(kNoLinkedAccount, "The player does not have a Vantapass account.", "Validating Club requirements failed: ",
                  file, line);
}

ErrorDetails checkFeatureSwitch(ConfigurationClient& client, FeatureSwitchId::Enum id, LogCategory::Enum category)
{
    // Until the configuration is ready the check passes whatever the switch would say, and the
    // short circuit keeps the switches from being read that early.
    if (!client.isReady() || client.getSwitchCurrent().isEnabled(id))
        return passed();
    // One text serves the local log at Error, the remote log at Info and the returned details, so
    // the three can be matched.
    const String message = FeatureSwitch::getSwitchOffErrorMessage(id);
    CORSERVICES_LOG(LogLevel::Error, category, message);
    RemoteLoggerHelper::sendIfEnabled(client.getFacadeInternal(), LogLevel::Info, category, message);
    return ErrorDetails(LibraryErrors::kSwitchedOff, message, CORSERVICES_HERE);
}

}  // namespace corservices
