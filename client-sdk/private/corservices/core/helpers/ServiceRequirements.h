// The argument checks a service operation runs before it starts any work: an id or a date that is not valid
// fails the operation at once. The failure is logged (Error, in the operation's category, with the value's text)
// and completes the operation's result with the caller's error code and a message without the value; the check
// then answers false and the operation returns its failed result. `Result` is the operation's result handle
// (AsyncResultBase); all a check needs of it is setToComplete(const ErrorDetails&).
#pragma once

#include <corservices/core/errors/ErrorDetails.h>
#include <corservices/core/errors/Errors.h>
#include <corservices/core/log/LogCategory.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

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
