// The account service's check of creation data: its complaints, nothing created. A password sent with a request for
// a generated one is sent all the same, so the service rates its strength, and the incoherence is one more
// complaint.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/services/user/LegalOptInsKey.h>
#include <corservices/services/user/UserInfoCreation.h>
#include <corservices/services/user/UserInfoError.h>

namespace corservices {

class JobValidateUserCreationData : public JobCorservicesCall<Vector<UserInfoError>> {
public:
    JobValidateUserCreationData(AsyncResultInternal<Vector<UserInfoError>>& result, const FacadeInterface& facade,
                                const UserInfoCreation& account, const LegalOptInsKey& key);

private:
    void sendRequest();
    void reportOutcome();

    String m_usersUrl;
    UserInfoCreation m_account;
    LegalOptInsKey m_key;
};

}  // namespace corservices
