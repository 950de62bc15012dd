// Authorization schemes of first-party tokens.
#include "corservices/services/authentication/HttpHeadersHelper.h"

#include "corservices/core/log/LogStatement.h"

namespace corservices {

namespace {

// By kind; null: the kind has no scheme. An Xbox token goes as it is.
constexpr const char* kSchemes[] = {
    nullptr,           "fb t=",     "vantapasspc_v1 t=", "CorMobile_v1 t=", "cor_v1 t=",      "",
    "psn2.1 t=",       "psn2.0 t=", "rm_v1 t=",          "gamecenter t=",   "googlegames t=",
};

}  // namespace

bool HttpHeadersHelper::prepareAuthorizationHeader(const CredentialsExternalToken& token, HttpHeader& headers)
{
    const CredentialsType::Enum type = token.m_credentialsType;
    if (type <= CredentialsType::NotApplicable || type > CredentialsType::GoogleGames) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Authentication,
                        "Type of credentials is not valid: " << CredentialsType::getString(type));
        return false;
    }
    headers["Authorization"] = String(kSchemes[type]) + token.m_token;
    return true;
}

}  // namespace corservices
