// The codes and tokens first parties issue to a player, as the first-party login forms take them.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>

namespace corservices {

struct CORSERVICES_API GoogleAuthCode {
    explicit GoogleAuthCode(const String& code) : m_code(code) {}
    String m_code;
};

struct CORSERVICES_API PsnAuthCode {
    explicit PsnAuthCode(const String& code) : m_code(code) {}
    String m_code;
};

struct CORSERVICES_API PsnAccessToken {
    explicit PsnAccessToken(const String& token) : m_token(token) {}
    String m_token;
};

}  // namespace corservices
