// What the two account creation jobs share: the text of incoherent password fields, the text of a session set-up
// that failed after the creation, and the session a new account's answer is read into.
#pragma once

#include "corservices/services/user/UserCreationBody.h"

#include <corservices/services/authentication/SessionInfo.h>
#include <corservices/services/user/UserInfoCreation.h>

namespace corservices {

inline constexpr const char* kIncoherentPasswordFieldsText =
    "Password fields are not coherent. A password is set, but password auto generation is activated";
inline constexpr const char* kNewAccountSessionFailedText =
    "User creation succeeded but session initialization failed. You must perform a login with the new credentials";

// Made from the account's e-mail address and password (remember-me value 1: not remembered); from empty ones
// when the service generates the password.
SessionInfo sessionOfNewAccount(const UserInfoCreation& account);

}  // namespace corservices
