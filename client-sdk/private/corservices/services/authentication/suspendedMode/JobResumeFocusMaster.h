// The resume of every facade after the application comes back from the background: each facade's caches are
// emptied and its session link detected again.
#pragma once

#include "corservices/services/authentication/suspendedMode/JobResumeFacades.h"

namespace corservices {

class JobResumeFocusMaster : public JobResumeFacades {
public:
    JobResumeFocusMaster(AsyncResultInternal<Batch>& result, const Vector<SmartPtr<FacadeInternal>>& facades);

private:
    void createAsyncs();
    void allFacadesFinished() override;
    void applyDynamicUpdates();
};

}  // namespace corservices
