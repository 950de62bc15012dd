// The start of an event session after a login: the space's events configuration is requested (or the one already
// there or on its way is taken), then the player's populations go to the next player.start and periodic sending
// starts. Without a configuration events keep waiting in the queue.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/services/profile/PopulationInfo.h>

namespace corservices {

class JobStartEventSession : public JobCorservicesCall<void*> {
public:
    JobStartEventSession(AsyncResultInternal<void*>& result, FacadeInternal& facade,
                         const Vector<PopulationInfo>& populations);

private:
    void startAllFetching();
    void reportRequestEventConfiguration();

    AsyncResult<void*> m_configRequest;
    Vector<PopulationInfo> m_populations;
};

}  // namespace corservices
