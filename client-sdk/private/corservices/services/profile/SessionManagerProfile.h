// The profile part of a facade's session: the population update that the resume from a suspension asks for. It
// runs on a job manager of its own, so the host's profile lookups and population requests never crowd it out.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/services/profile/PopulationInfo.h>

namespace corservices {

class DynamicPopulationCustomParams;
class FacadeInternal;
class JobManager;

class SessionManagerProfile {
public:
    explicit SessionManagerProfile(FacadeInternal& facade);
    // Cancels the updates still running.
    ~SessionManagerProfile();
    SessionManagerProfile(const SessionManagerProfile&) = delete;
    SessionManagerProfile& operator=(const SessionManagerProfile&) = delete;

    // Once a session exists and the Populations switch is on, sends the params' custom data through the
    // configuration-matching update (no configuration reload) and gives its result; otherwise the result carries
    // the failed check.
    AsyncResult<Vector<PopulationInfo>> updatePopulationData(const DynamicPopulationCustomParams& params);

private:
    FacadeInternal& m_facade;
    JobManager* m_jobManager;
};

}  // namespace corservices
