// The facade's notification connection, asked at each read.
#include "corservices/services/club/ClubViewLifetime.h"

#include "corservices/services/ResourceCacheDuration.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/notification/ConnectionClient.h"

namespace corservices {

namespace {

// The switches the session's opening of its connection reads.
bool isConnectionSwitchedOn(const FacadeInternal& facade)
{
    const FeatureSwitch& switches = facade.getManager().getFeatureSwitchInternal();
    for (const FeatureSwitchId::Enum id : ConnectionClient::kSwitches) {
        if (!switches.isEnabled(id))
            return false;
    }
    return true;
}

}  // namespace

NanoDuration getNotifiedClubViewLifetime(FacadeInternal& facade, const char* resourceName)
{
    if (isConnectionSwitchedOn(facade) && !facade.getConnectionClient().hasOpenConnection())
        return NanoDuration(0);
    return getResourceCacheDuration(facade, resourceName);
}

}  // namespace corservices
