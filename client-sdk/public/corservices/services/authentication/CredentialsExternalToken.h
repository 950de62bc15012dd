// A first-party token: its kind and its text as the first party issued it. Empty when the text is.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>
#include <corservices/services/authentication/CredentialsType.h>

namespace corservices {

struct CORSERVICES_API CredentialsExternalToken {
    CredentialsExternalToken() : m_credentialsType(CredentialsType::NotApplicable) {}
    CredentialsExternalToken(const String& token, CredentialsType::Enum credentialsType)
        : m_credentialsType(credentialsType), m_token(token)
    {
    }

    bool isEmpty() const { return m_token.isEmpty(); }

    CredentialsType::Enum m_credentialsType;
    String m_token;
};

}  // namespace corservices
