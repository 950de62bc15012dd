// The Authorization header of a first-party token: the token text behind the scheme of its kind.
#pragma once

#include <corservices/core/http/HttpHeader.h>
#include <corservices/services/authentication/CredentialsExternalToken.h>

namespace corservices {

struct HttpHeadersHelper {
    // False, with an Error line, for a kind without a scheme.
    static bool prepareAuthorizationHeader(const CredentialsExternalToken& token, HttpHeader& headers);
};

}  // namespace corservices
