// What a player logs in with: the e-mail address and password of an account on the maker's platform (for
// development), a first-party token, or nothing at all for a silent login with a device-bound access token.
// The password and the token never reach a log.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>
#include <corservices/services/authentication/CredentialsExternalToken.h>
#include <corservices/services/authentication/PlayerCredentialsBase.h>
#include <corservices/services/authentication/RememberMe.h>

#include <cstdint>

namespace corservices {

class StringStream;

class CORSERVICES_API PlayerCredentials : public PlayerCredentialsBase {
public:
    struct SilentLogin {
        enum Enum : std::int32_t {
            Disabled = 0,
            Enabled = 1,
        };
    };

    // For development: the first use in a process logs a banner saying so.
    PlayerCredentials(const String& emailAddress, const String& password, RememberMe::Enum rememberMe);
    // Remember-me is on for a remember-me ticket only. Xbox, PlayStation and Google tokens are not supported on
    // this platform (reported as a failed check; the credentials are built all the same).
    PlayerCredentials(const String& token, CredentialsType::Enum credentialsType);
    PlayerCredentials(const PlayerCredentials& other) = default;
    PlayerCredentials& operator=(const PlayerCredentials& other) = default;
    ~PlayerCredentials() override = default;

    const String& getEmailAddress() const { return m_emailAddress; }
    const String& getPassword() const { return m_password; }
    const CredentialsExternalToken& getExternalToken() const { return m_externalToken; }
    bool isRememberMeEnabled() const { return m_rememberMe == RememberMe::Enabled; }
    bool isSilentLoginEnabled() const { return m_silentLogin == SilentLogin::Enabled; }

protected:
    explicit PlayerCredentials(SilentLogin::Enum silentLogin);

private:
    friend class SessionInfo;
    friend class JobGetSessionInfo;

    // No e-mail, no password, no token.
    CORSERVICES_INTERNAL PlayerCredentials();

    String m_emailAddress;
    String m_password;
    CredentialsExternalToken m_externalToken;
    RememberMe::Enum m_rememberMe;
    SilentLogin::Enum m_silentLogin;
};

// "PlayerCredentials: ", then Email, Password and Token lines; the password and the token text as "XXXXXXX".
CORSERVICES_API StringStream& operator<<(StringStream& stream, const PlayerCredentials& credentials);

}  // namespace corservices
