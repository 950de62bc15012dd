// The creation of a development account on the maker's account platform: the legal opt-ins, the validation of
// the account data and the creation itself are the user service's, which is not part of this build; the job
// fails at once with the User code 2560.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/services/user/UserInfoCreation.h>

namespace corservices {

class JobCreateVantapassAccountForDevelopment : public JobCorservicesCall<UserInfoCreation> {
public:
    JobCreateVantapassAccountForDevelopment(AsyncResultInternal<UserInfoCreation>& result, FacadeInternal& facade,
                                            const UserInfoCreation& account);

private:
    void requestLegaLOptins();

    UserInfoCreation m_account;
};

}  // namespace corservices
