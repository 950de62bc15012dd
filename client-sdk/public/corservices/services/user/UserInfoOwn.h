// The signed-in player's own account: linked profiles, status, personal data, choices and the issues to fix.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/Date.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/authentication/AccountIssue.h>
#include <corservices/services/profile/ProfileInfo.h>
#include <corservices/services/user/UserGender.h>
#include <corservices/services/user/UserStatus.h>

namespace corservices {

class StringStream;

struct CORSERVICES_API UserInfoOwn {
    UserId m_userId;
    Vector<ProfileInfo> m_profiles;
    UserStatus m_status;
    String m_email;
    Date m_dateOfBirth;
    bool m_communicationOptIn = false;
    bool m_communicationThirdPartyOptIn = false;
    String m_firstName;
    String m_lastName;
    UserGender::Enum m_gender = UserGender::Unset;
    String m_country;
    String m_preferredLanguage;
    Vector<AccountIssue> m_accountIssues;
    bool m_hasAcceptedLegalOptins = false;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const UserInfoOwn& user);

// Exported for hosts on consoles; nothing of the library fills or reads it.
struct CORSERVICES_API UserInfoOwnConsole {
    String m_text1;
    String m_text2;
    String m_text3;
    Date m_date;
};

}  // namespace corservices
