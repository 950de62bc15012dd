// The development account, without a user service in this build.
#include "corservices/services/user/jobs/JobCreateVantapassAccountForDevelopment.h"

namespace corservices {

namespace {

constexpr Errors::ErrorCode kUserError = 2560;

}  // namespace

JobCreateVantapassAccountForDevelopment::JobCreateVantapassAccountForDevelopment(
    AsyncResultInternal<UserInfoCreation>& result, FacadeInternal& facade, const UserInfoCreation& account)
    : JobCorservicesCall<UserInfoCreation>(
          result, facade,
          Job::Step(&JobCreateVantapassAccountForDevelopment::requestLegaLOptins,
                    "JobCreateVantapassAccountForDevelopment::requestLegaLOptins"),
          kInitialWaitMilliseconds),
      m_account(account)
{
}

void JobCreateVantapassAccountForDevelopment::requestLegaLOptins()
{
    setCallerResult(m_account);
    reportError(ErrorDetails(kUserError, "The user service is not available in this build", CORSERVICES_HERE));
}

}  // namespace corservices
