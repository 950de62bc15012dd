// Credentials: their construction, the comparison of players and the printout.
#include <corservices/services/authentication/PlayerCredentials.h>

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/types/StringStream.h>

#include <atomic>
#include <cstring>

namespace corservices {

namespace {

std::atomic<bool> s_developmentBannerWritten{false};

void writeDevelopmentBanner()
{
    if (s_developmentBannerWritten.exchange(true))
        return;
    const char* middle =
        "# This constructor should only be used during development. Final game should be using VantapassPC or "
        "CorServices ticket. #";
    const String row = String(BasicString<char>(std::strlen(middle), '#'));
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Authentication, endl << row << endl << middle << endl << row);
}

}  // namespace

PlayerCredentials::PlayerCredentials()
    : m_rememberMe(RememberMe::Disabled), m_silentLogin(SilentLogin::Disabled)
{
}

PlayerCredentials::PlayerCredentials(SilentLogin::Enum silentLogin)
    : m_rememberMe(RememberMe::Disabled), m_silentLogin(silentLogin)
{
}

PlayerCredentials::PlayerCredentials(const String& emailAddress, const String& password, RememberMe::Enum rememberMe)
    : m_emailAddress(emailAddress), m_password(password), m_rememberMe(rememberMe), m_silentLogin(SilentLogin::Disabled)
{
    writeDevelopmentBanner();
}

PlayerCredentials::PlayerCredentials(const String& token, CredentialsType::Enum credentialsType)
    : m_externalToken(token, credentialsType),
      m_rememberMe(credentialsType == CredentialsType::RememberMe ? RememberMe::Enabled : RememberMe::Disabled),
      m_silentLogin(SilentLogin::Disabled)
{
    CORSERVICES_CHECK(credentialsType != CredentialsType::XblXtoken &&
                          credentialsType != CredentialsType::PsnAuthorizationCode &&
                          credentialsType != CredentialsType::PsnAccessToken &&
                          credentialsType != CredentialsType::GoogleGames,
                      "XBL, PSN and Google authentications are not supported on PC",
                      "credentialsType != CredentialsType::XblXtoken && credentialsType != "
                      "CredentialsType::PsnAuthorizationCode && credentialsType != CredentialsType::PsnAccessToken && "
                      "credentialsType != CredentialsType::GoogleGames");
}

PlayerCredentialsBase::~PlayerCredentialsBase() = default;

int PlayerCredentialsBase::compare(const PlayerCredentials& stored) const
{
    const auto* credentials = dynamic_cast<const PlayerCredentials*>(this);
    const String& mine = credentials ? credentials->getEmailAddress() : String();
    if (mine.isEmpty() || stored.getEmailAddress().isEmpty())
        return 2;
    return mine.isEqualCaseInsensitive(stored.getEmailAddress()) ? 0 : 1;
}

StringStream& operator<<(StringStream& stream, const PlayerCredentials& credentials)
{
    const CredentialsExternalToken& token = credentials.getExternalToken();
    stream << "PlayerCredentials" << ": " << endl;
    stream << "Email" << ": " << credentials.getEmailAddress() << endl;
    stream << "Password" << ": " << (credentials.getPassword().isEmpty() ? "" : "XXXXXXX") << endl;
    stream << "Token" << ": ";
    if (!token.isEmpty())
        stream << CredentialsType::getString(token.m_credentialsType) << ": " << "XXXXXXX";
    stream << endl;
    return stream;
}

}  // namespace corservices
