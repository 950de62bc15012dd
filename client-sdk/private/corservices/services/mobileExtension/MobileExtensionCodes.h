// The error codes of the mobile extension's own failures, and those of the users range its account jobs give.
#pragma once

#include <corservices/core/errors/Errors.h>

namespace corservices {

struct MobileExtensionCodes {
    // Users range.
    static constexpr Errors::ErrorCode kUserCreatedSessionFailed = 2561;
    static constexpr Errors::ErrorCode kProfileAlreadyLinkedToUser = 2562;
    static constexpr Errors::ErrorCode kUserPasswordFieldsIncoherent = 2564;
    // Mobile extension range.
    static constexpr Errors::ErrorCode kRequestOrAnswerFailed = 4096;
    static constexpr Errors::ErrorCode kAlreadyLinked = 4097;
    static constexpr Errors::ErrorCode kCredentialTypeNotUsable = 4098;
    static constexpr Errors::ErrorCode kPasswordFieldsIncoherent = 4099;
    static constexpr Errors::ErrorCode kSessionSetupFailed = 4100;
    static constexpr Errors::ErrorCode kSessionOpen = 4101;
    static constexpr Errors::ErrorCode kExternalProfileNotLinked = 4102;
};

}  // namespace corservices
