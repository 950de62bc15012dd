// The headers and body of a sign-in request, by the kind of credentials: Basic authorization of an account's
// e-mail and password, a first-party token's scheme, or the silent login's access token; and the platform the
// session is asked for.
#pragma once

#include <corservices/core/http/HttpHeader.h>
#include <corservices/core/json/JsonWriter.h>
#include <corservices/core/types/String.h>
#include <corservices/services/authentication/PlayerCredentials.h>

namespace corservices {

struct LoginHelper {
    // "Basic " and the Base64 of "name:password".
    static bool setBasicAuthorization(const String& name, const String& password, HttpHeader& headers);
    // "rememberMe": true when asked; the Basic authorization without a token, the token's scheme with one.
    static bool prepareCredentialsLogin(const PlayerCredentials& credentials, HttpHeader& headers, JsonWriter& body);
    // "rememberMe": true when asked; the access token as a CorMobile token.
    static bool prepareAccessTokenLogin(const PlayerCredentials& credentials, const String& accessToken,
                                        HttpHeader& headers, JsonWriter& body);
    // "Cor-RequestedPlatformType" by the token's kind (none for Facebook, VantapassPC and CorServices tokens);
    // false, with an Error line, for a kind without a platform.
    static bool setRequestedPlatformType(const CredentialsExternalToken& token, HttpHeader& headers);
    // The token's platform, or "vantapass" without a token.
    static bool setRequestedPlatformTypeForCredentials(const PlayerCredentials& credentials, HttpHeader& headers);
};

}  // namespace corservices
