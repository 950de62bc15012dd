// The kinds of first-party tokens a player can log in with, and the token texts of the first-party login forms.
#pragma once

#include <corservices/Export.h>
#include <corservices/services/authentication/FirstPartyCodes.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API CredentialsType {
    enum Enum : std::int32_t {
        NotApplicable = 0,
        Facebook = 1,
        VantapassPC = 2,
        CorMobile = 3,
        CorServices = 4,
        XblXtoken = 5,
        PsnAccessToken = 6,
        PsnAuthorizationCode = 7,
        RememberMe = 8,
        GameCenter = 9,
        GoogleGames = 10,
    };

    // The kind's name; "Unknown" for any other value.
    static const char* getString(Enum type);

    // Base64 of "code=<code>", "token=<token>&serverenv=<n>" and "code=<code>&issuerid=<n>" (the numbers as
    // unsigned 32-bit values).
    static String getGoogleToken(const GoogleAuthCode& code);
    static String getPsnToken(const ::corservices::PsnAccessToken& token, int serverEnvironment);
    static String getPsnToken(const PsnAuthCode& code, int issuerId);

    CredentialsType& operator=(const CredentialsType&) { return *this; }
    CredentialsType& operator=(CredentialsType&&) { return *this; }
};

}  // namespace corservices
