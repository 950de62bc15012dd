// Sign-in headers and bodies.
#include "corservices/services/authentication/LoginHelper.h"

#include "corservices/core/encoding/Base64Text.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/services/authentication/HttpHeadersHelper.h"

namespace corservices {

namespace {

constexpr const char* kPlatformHeader = "Cor-RequestedPlatformType";

// By kind: the platform asked for, "" for none, null for a kind that cannot sign in.
constexpr const char* kPlatforms[] = {
    nullptr,     "",          "",          "cormobile", "",       "vantapass",
    "vantapass", "vantapass", "vantapass", "gamecenter", "google",
};

void setRememberMe(const PlayerCredentials& credentials, JsonWriter& body)
{
    if (credentials.isRememberMeEnabled())
        body["rememberMe"] = true;
}

}  // namespace

bool LoginHelper::setBasicAuthorization(const String& name, const String& password, HttpHeader& headers)
{
    headers["Authorization"] = "Basic " + base64OfText(name + ":" + password);
    return true;
}

bool LoginHelper::prepareCredentialsLogin(const PlayerCredentials& credentials, HttpHeader& headers, JsonWriter& body)
{
    setRememberMe(credentials, body);
    const bool hasAccount = !credentials.getEmailAddress().isEmpty() || !credentials.getPassword().isEmpty();
    if (credentials.getExternalToken().isEmpty()) {
        CORSERVICES_CHECK(hasAccount, "Mutually exclusive credentials.",
                          "!credentials.getEmailAddress().isEmpty() || !credentials.getPassword().isEmpty()");
        return setBasicAuthorization(credentials.getEmailAddress(), credentials.getPassword(), headers);
    }
    CORSERVICES_CHECK(!hasAccount, "Mutually exclusive credentials.",
                      "credentials.getEmailAddress().isEmpty() && credentials.getPassword().isEmpty()");
    return HttpHeadersHelper::prepareAuthorizationHeader(credentials.getExternalToken(), headers);
}

bool LoginHelper::prepareAccessTokenLogin(const PlayerCredentials& credentials, const String& accessToken,
                                          HttpHeader& headers, JsonWriter& body)
{
    setRememberMe(credentials, body);
    CORSERVICES_CHECK(credentials.getEmailAddress().isEmpty() && credentials.getPassword().isEmpty(),
                      "Mutually exclusive credentials.",
                      "credentials.getEmailAddress().isEmpty() && credentials.getPassword().isEmpty()");
    CORSERVICES_CHECK(credentials.getExternalToken().isEmpty(), "Logic", "credentials.getExternalToken().isEmpty()");
    return HttpHeadersHelper::prepareAuthorizationHeader(CredentialsExternalToken(accessToken, CredentialsType::CorMobile),
                                                         headers);
}

bool LoginHelper::setRequestedPlatformType(const CredentialsExternalToken& token, HttpHeader& headers)
{
    const CredentialsType::Enum type = token.m_credentialsType;
    if (type <= CredentialsType::NotApplicable || type > CredentialsType::GoogleGames) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Authentication,
                        "Type of credentials is not valid: " << CredentialsType::getString(type));
        return false;
    }
    if (kPlatforms[type][0] != 0)
        headers[kPlatformHeader] = kPlatforms[type];
    return true;
}

bool LoginHelper::setRequestedPlatformTypeForCredentials(const PlayerCredentials& credentials, HttpHeader& headers)
{
    if (!credentials.getExternalToken().isEmpty())
        return setRequestedPlatformType(credentials.getExternalToken(), headers);
    headers[kPlatformHeader] = "vantapass";
    return true;
}

}  // namespace corservices
