// The application service of a facade: what the service knows about an application, one request at a time.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/application/ApplicationInfo.h>

namespace corservices {

class FacadeInternal;
class JobManager;

class CORSERVICES_API ApplicationClient : public RootObject {
public:
    virtual ~ApplicationClient();
    ApplicationClient(const ApplicationClient&) = delete;
    ApplicationClient& operator=(const ApplicationClient&) = delete;

    // The information of `applicationId`; the default id stands for the game's own application.
    AsyncResult<ApplicationInfo> requestInfo(const ApplicationId& applicationId);

    // The library's own.
    CORSERVICES_INTERNAL explicit ApplicationClient(FacadeInternal& facade);

private:
    FacadeInternal& m_facade;
    JobManager* m_jobManager;
};

}  // namespace corservices
