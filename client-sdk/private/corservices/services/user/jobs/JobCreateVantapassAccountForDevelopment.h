// The creation of a development account on the maker's account platform: the legal texts of the United States
// are fetched for their key, the account data are validated, and the account is created and signed in with. An
// account whose e-mail address and name are both taken already is taken to exist, and counts as success.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/services/user/LegalOptIns.h>
#include <corservices/services/user/UserInfoCreation.h>
#include <corservices/services/user/UserInfoError.h>

namespace corservices {

class JobCreateVantapassAccountForDevelopment : public JobCorservicesCall<UserInfoCreation> {
public:
    JobCreateVantapassAccountForDevelopment(AsyncResultInternal<UserInfoCreation>& result, FacadeInternal& facade,
                                            const UserInfoCreation& account);

private:
    void requestLegaLOptins();
    void validateUserCreation();
    void createUser();
    void reportOutcome();
    // The validation's complaints, when they are exactly those of an existing account; else the job has failed.
    bool accountExistsAlready(const Vector<UserInfoError>& errors);

    UserInfoCreation m_account;
    AsyncResultInternal<LegalOptIns> m_legalOptinsResult;
    AsyncResultInternal<void*> m_createUserResult;
    AsyncResultInternal<Vector<UserInfoError>> m_validateUserInfo;
};

}  // namespace corservices
