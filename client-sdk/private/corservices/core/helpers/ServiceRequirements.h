// The checks a service operation runs before it starts any work, in this order: the service requirements (the
// platform is not suspended, code 9; the session is created and not being created, code 258), then as the
// service needs them the player's linked account (259), its feature switches (2) and its arguments (an id or a
// date that is not valid: the caller's code). A failed check completes the operation's result at once, logs, and
// answers false; the operation then returns its failed result. `Result` is the operation's result handle
// (AsyncResultInternal); all a check needs of it is setToComplete(const ErrorDetails&).
#pragma once

#include <corservices/core/errors/ErrorDetails.h>
#include <corservices/core/errors/Errors.h>
#include <corservices/core/log/LogCategory.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/StringStream.h>
#include <corservices/services/configuration/FeatureSwitchId.h>

#include <cstdint>

namespace corservices {

class AuthenticationClient;
class ConfigurationClient;

// Each gives the details of its failure (already logged), or code 0 when the check passes.
ErrorDetails checkPlatformNotSuspended(const char* file, std::uint32_t line);
ErrorDetails checkSessionCreated(const AuthenticationClient& client, const char* file, std::uint32_t line);
ErrorDetails checkServiceRequirements(const AuthenticationClient& client, const char* file, std::uint32_t line);
ErrorDetails checkPlayerAccountLinked(const AuthenticationClient& client, const char* file, std::uint32_t line);
// The feature switch is only checked once the session's configuration is ready; a switch that is off is also sent
// to the facade's remote log (Info).
ErrorDetails checkFeatureSwitch(ConfigurationClient& client, FeatureSwitchId::Enum id, LogCategory::Enum category);

template <class Result>
bool completeOnFailure(Result& result, const ErrorDetails& details)
{
    if (details.m_code == Errors::SUCCESS)
        return true;
    result.setToComplete(details);
    return false;
}

template <class Result>
bool validatePlatformNotSuspended(Result& result, const char* file, std::uint32_t line)
{
    return completeOnFailure(result, checkPlatformNotSuspended(file, line));
}

template <class Result>
bool validateSessionCreated(const AuthenticationClient& client, Result& result, const char* file, std::uint32_t line)
{
    return completeOnFailure(result, checkSessionCreated(client, file, line));
}

template <class Result>
bool validateServiceRequirements(const AuthenticationClient& client, Result& result, const char* file,
                                 std::uint32_t line)
{
    return completeOnFailure(result, checkServiceRequirements(client, file, line));
}

// The same checks, answering only whether they pass.
bool validateServiceRequirements(const AuthenticationClient& client, const char* file, std::uint32_t line);

template <class Result>
bool validatePlayerAccountLinked(const AuthenticationClient& client, Result& result, const char* file,
                                 std::uint32_t line)
{
    return completeOnFailure(result, checkPlayerAccountLinked(client, file, line));
}

template <class Result>
bool validateFeatureSwitch(ConfigurationClient& client, Result& result, FeatureSwitchId::Enum id,
                           LogCategory::Enum category)
{
    return completeOnFailure(result, checkFeatureSwitch(client, id, category));
}

// Logs "<message> <value text>" and gives the details the result is completed with: `code` and `message`.
ErrorDetails reportInvalidArgument(const char* message, const String& valueText, LogCategory::Enum category,
                                   Errors::ErrorCode code);

template <class Result, class Value>
bool validateArgument(Result& result, const Value& value, const char* message, LogCategory::Enum category,
                      Errors::ErrorCode code)
{
    if (value.isValid())
        return true;
    StringStream valueText;
    valueText << value;
    result.setToComplete(reportInvalidArgument(message, valueText.getContent(), category, code));
    return false;
}

template <class Result>
bool validateApplicationId(Result& result, const ApplicationId& id, LogCategory::Enum category, Errors::ErrorCode code)
{
    return validateArgument(result, id, "Cannot perform request with invalid application Id", category, code);
}

template <class Result>
bool validateProfileId(Result& result, const ProfileId& id, LogCategory::Enum category, Errors::ErrorCode code)
{
    return validateArgument(result, id, "Cannot perform request with invalid profile Id", category, code);
}

template <class Result>
bool validateSpaceId(Result& result, const SpaceId& id, LogCategory::Enum category, Errors::ErrorCode code)
{
    return validateArgument(result, id, "Cannot perform request with invalid space Id", category, code);
}

template <class Result>
bool validateDateTime(Result& result, const DateTime& value, LogCategory::Enum category, Errors::ErrorCode code)
{
    return validateArgument(result, value, "Cannot perform request with invalid datetime", category, code);
}

}  // namespace corservices
