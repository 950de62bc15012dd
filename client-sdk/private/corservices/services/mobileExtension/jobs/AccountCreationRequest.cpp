// The session of a new account.
#include "corservices/services/mobileExtension/jobs/AccountCreationRequest.h"

namespace corservices {

// Chooses the credentials for a new account's session: a requested password generation takes
// precedence, so even a filled-in e-mail address is then left out.
SessionInfo sessionOfNewAccount(const UserInfoCreation& account)
{
    if (account.m_isPasswordGenerationRequested)
        return SessionInfo(PlayerCredentials(String(), String(), RememberMe::Disabled));
    return SessionInfo(PlayerCredentials(account.m_email, account.m_password, RememberMe::Disabled));
}

}  // namespace corservices
