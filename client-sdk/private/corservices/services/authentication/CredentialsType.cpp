// Credential kind names and the first-party token texts.
#include <corservices/services/authentication/CredentialsType.h>

#include "corservices/core/encoding/Base64Text.h"

namespace corservices {

namespace {

constexpr const char* kNames[] = {"NotApplicable", "Facebook",      "VantapassPC",          "CorMobile",
                                  "CorServices",   "XblXtoken",     "PsnAccessToken",       "PsnAuthorizationCode",
                                  "RememberMe",    "GameCenter",    "GoogleGames"};

}  // namespace

const char* CredentialsType::getString(Enum type)
{
    if (type < NotApplicable || type > GoogleGames)
        return "Unknown";
    return kNames[type];
}

String CredentialsType::getGoogleToken(const GoogleAuthCode& code)
{
    return base64OfText(String::formatText("code=%s", code.m_code.getUtf8()));
}

String CredentialsType::getPsnToken(const ::corservices::PsnAccessToken& token, int serverEnvironment)
{
    return base64OfText(String::formatText("token=%s&serverenv=%lu", token.m_token.getUtf8(),
                                       static_cast<unsigned long>(static_cast<std::uint32_t>(serverEnvironment))));
}

String CredentialsType::getPsnToken(const PsnAuthCode& code, int issuerId)
{
    return base64OfText(String::formatText("code=%s&issuerid=%lu", code.m_code.getUtf8(),
                                       static_cast<unsigned long>(static_cast<std::uint32_t>(issuerId))));
}

}  // namespace corservices
