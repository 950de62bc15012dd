// The texts of the age groups and of the account service's complaint codes.
#include <corservices/services/user/UserAgeGroup.h>
#include <corservices/services/user/UserInfoErrorCode.h>

#include <array>
#include <utility>

namespace corservices {

namespace {

constexpr std::array<std::pair<UserInfoErrorCode::Enum, const char*>, 38> kUserInfoErrorCodeNames = {{
    {UserInfoErrorCode::MissingParameter, "UserInfoErrorCode::MissingParameter"},
    {UserInfoErrorCode::InvalidParameter, "UserInfoErrorCode::InvalidParameter"},
    {UserInfoErrorCode::Unauthorized, "UserInfoErrorCode::Unauthorized"},
    {UserInfoErrorCode::Forbidden, "UserInfoErrorCode::Forbidden"},
    {UserInfoErrorCode::ApiDeprecated, "UserInfoErrorCode::ApiDeprecated"},
    {UserInfoErrorCode::CannotFulFillRequest, "UserInfoErrorCode::CannotFulFillRequest"},
    {UserInfoErrorCode::InternalServerError, "UserInfoErrorCode::InternalServerError"},
    {UserInfoErrorCode::EmailRequired, "UserInfoErrorCode::EmailRequired"},
    {UserInfoErrorCode::EmailWrongFormat, "UserInfoErrorCode::EmailWrongFormat"},
    {UserInfoErrorCode::EmailNotAvailable, "UserInfoErrorCode::EmailNotAvailable"},
    {UserInfoErrorCode::PasswordRequired, "UserInfoErrorCode::PasswordRequired"},
    {UserInfoErrorCode::PasswordWrongFormat, "UserInfoErrorCode::PasswordWrongFormat"},
    {UserInfoErrorCode::CountryRequired, "UserInfoErrorCode::CountryRequired"},
    {UserInfoErrorCode::CountryWrongFormat, "UserInfoErrorCode::CountryWrongFormat"},
    {UserInfoErrorCode::AgeInformationRequired, "UserInfoErrorCode::AgeInformationRequired"},
    {UserInfoErrorCode::DateOfBirthInvalid, "UserInfoErrorCode::DateOfBirthInvalid"},
    {UserInfoErrorCode::NameOnPlatformWrongFormat, "UserInfoErrorCode::NameOnPlatformWrongFormat"},
    {UserInfoErrorCode::NameOnPlatformNotAvailable, "UserInfoErrorCode::NameOnPlatformNotAvailable"},
    {UserInfoErrorCode::NameOnPlatformWithinPassword, "UserInfoErrorCode::NameOnPlatformWithinPassword"},
    {UserInfoErrorCode::UseOfRestrictedWord, "UserInfoErrorCode::UseOfRestrictedWord"},
    {UserInfoErrorCode::FirstNameWrongFormat, "UserInfoErrorCode::FirstNameWrongFormat"},
    {UserInfoErrorCode::LastNameWrongFormat, "UserInfoErrorCode::LastNameWrongFormat"},
    {UserInfoErrorCode::UserUnderAge, "UserInfoErrorCode::UserUnderAge"},
    {UserInfoErrorCode::LanguageWrongFormat, "UserInfoErrorCode::LanguageWrongFormat"},
    {UserInfoErrorCode::PasswordTooWeak, "UserInfoErrorCode::PasswordTooWeak"},
    {UserInfoErrorCode::UserThrottled, "UserInfoErrorCode::UserThrottled"},
    {UserInfoErrorCode::IPThrottled, "UserInfoErrorCode::IPThrottled"},
    {UserInfoErrorCode::UserIsUnconfirmed, "UserInfoErrorCode::UserIsUnconfirmed"},
    {UserInfoErrorCode::UserIsDeactivated, "UserInfoErrorCode::UserIsDeactivated"},
    {UserInfoErrorCode::UserIsBanned, "UserInfoErrorCode::UserIsBanned"},
    {UserInfoErrorCode::UserNeedsToAcceptLatestLegalOptins, "UserInfoErrorCode::UserNeedsToAcceptLatestLegalOptins"},
    {UserInfoErrorCode::AccountIsAlreadyActivated, "UserInfoErrorCode::AccountIsAlreadyActivated"},
    {UserInfoErrorCode::LegalOptinsKeyRequired, "UserInfoErrorCode::LegalOptinsKeyRequired"},
    {UserInfoErrorCode::LegalOptinsKeyInvalid, "UserInfoErrorCode::LegalOptinsKeyInvalid"},
    {UserInfoErrorCode::ProfileNotLinked, "UserInfoErrorCode::ProfileNotLinked"},
    {UserInfoErrorCode::SecurityCodeNeeded, "UserInfoErrorCode::SecurityCodeNeeded"},
    {UserInfoErrorCode::SecurityChallengeNeeded, "UserInfoErrorCode::SecurityChallengeNeeded"},
    {UserInfoErrorCode::PasswordFilledButGenerationRequested, "UserInfoErrorCode::PasswordFilledButGenerationRequested"},
}};

constexpr std::array<const char*, 3> kUserAgeGroupTexts = {"Child", "Teen", "Adult"};

}  // namespace

const char* UserAgeGroup::getString(Enum value)
{
    if (value < Child || value > Adult)
        return "Unknown";
    return kUserAgeGroupTexts[static_cast<std::size_t>(value - Child)];
}

const char* UserInfoErrorCode::getString(Enum value)
{
    for (const auto& [code, name] : kUserInfoErrorCodeNames) {
        if (code == value)
            return name;
    }
    return "Unsupported";
}

}  // namespace corservices
