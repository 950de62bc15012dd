// The codes of the account service's complaints about the fields of a creation or validation request: 1000 and up
// field errors, 1100 and up throttling, 1200 and up account state, 1300 and up extra security.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API UserInfoErrorCode {
    enum Enum : std::int32_t {
        MissingParameter = 1,
        InvalidParameter = 2,
        Unauthorized = 3,
        Forbidden = 4,
        ApiDeprecated = 5,
        CannotFulFillRequest = 6,
        InternalServerError = 100,
        EmailRequired = 1001,
        EmailWrongFormat = 1002,
        EmailNotAvailable = 1003,
        PasswordRequired = 1004,
        PasswordWrongFormat = 1005,
        CountryRequired = 1006,
        CountryWrongFormat = 1007,
        AgeInformationRequired = 1008,
        DateOfBirthInvalid = 1009,
        NameOnPlatformWrongFormat = 1010,
        NameOnPlatformNotAvailable = 1011,
        NameOnPlatformWithinPassword = 1012,
        UseOfRestrictedWord = 1013,
        FirstNameWrongFormat = 1014,
        LastNameWrongFormat = 1015,
        UserUnderAge = 1016,
        LanguageWrongFormat = 1017,
        PasswordTooWeak = 1018,
        UserThrottled = 1100,
        IPThrottled = 1101,
        UserIsUnconfirmed = 1201,
        UserIsDeactivated = 1202,
        UserIsBanned = 1203,
        UserNeedsToAcceptLatestLegalOptins = 1204,
        AccountIsAlreadyActivated = 1205,
        LegalOptinsKeyRequired = 1206,
        LegalOptinsKeyInvalid = 1207,
        ProfileNotLinked = 1208,
        SecurityCodeNeeded = 1300,
        SecurityChallengeNeeded = 1301,
        PasswordFilledButGenerationRequested = 1999,
    };

    // "UserInfoErrorCode::<name>"; "Unsupported" for a value outside the table.
    static const char* getString(Enum value);

    UserInfoErrorCode& operator=(const UserInfoErrorCode&) { return *this; }
    UserInfoErrorCode& operator=(UserInfoErrorCode&&) { return *this; }
};

}  // namespace corservices
