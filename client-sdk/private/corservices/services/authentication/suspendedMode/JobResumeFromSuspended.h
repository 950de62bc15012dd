// The resume of every facade after a suspension: one JobResumeSingleFacade per facade, told whether the facade's
// periodic event sending ran when the application was suspended (a facade the state manager did not record
// restarts it).
#pragma once

#include "corservices/services/authentication/suspendedMode/JobResumeFacades.h"

#include <cstdint>

namespace corservices {

class JobResumeFromSuspended : public JobResumeFacades {
public:
    JobResumeFromSuspended(AsyncResultInternal<Batch>& result, const Vector<SmartPtr<FacadeInternal>>& facades,
                           std::uint64_t suspendedNanoseconds, const Map<FacadeInternal*, bool>& eventPeriodicStates);

private:
    void createAsyncs();
    void allFacadesFinished() override;

    std::uint64_t m_suspendedNanoseconds;
    Map<FacadeInternal*, bool> m_eventPeriodicStates;
};

}  // namespace corservices
