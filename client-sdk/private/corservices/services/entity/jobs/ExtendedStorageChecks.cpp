// The checks before an extended storage transfer.
#include "corservices/services/entity/jobs/ExtendedStorageChecks.h"

#include "corservices/core/errors/LibraryErrors.h"
#include "corservices/core/tasks/Job.h"
#include "corservices/services/entity/EntityErrors.h"

#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

namespace {

bool refuseSwitchedOffTransfer(Job& job, const FacadeInterface& facade, FeatureSwitchId::Enum featureSwitch)
{
    if (facade.isSwitchEnabled(featureSwitch))
        return false;
    const String message = FeatureSwitch::getSwitchOffErrorMessage(featureSwitch);
    job.log(LogLevel::Warning, LogCategory::Entity, message);
    job.reportError(ErrorDetails(LibraryErrors::kSwitchedOff, message, CORSERVICES_HERE));
    return true;
}

}  // namespace

bool ExtendedStorageChecks::checkTransfer(Job& job, const FacadeInterface& facade,
                                          ExtendedStorageProvider::Enum provider, const ExtendedStorageInfo* storage,
                                          const String& url, const char* noCapacityText, const char* noInfoText,
                                          bool spaceSwitchToo)
{
    if (refuseSwitchedOffTransfer(job, facade, FeatureSwitchId::EntitiesProfile) ||
        (spaceSwitchToo && refuseSwitchedOffTransfer(job, facade, FeatureSwitchId::EntitiesSpace)))
        return false;
    if (provider == ExtendedStorageProvider::None) {
        job.reportError(ErrorDetails(EntityErrors::kInvalidParameters, noCapacityText, CORSERVICES_HERE));
        return false;
    }
    if (storage == nullptr) {
        job.reportError(ErrorDetails(EntityErrors::kInvalidParameters, noInfoText, CORSERVICES_HERE));
        return false;
    }
    if (url.convertToLowerCase().findSubstringCase("https://") != 0) {
        const char* text = "The extended storage address is not an https address";
        job.log(LogLevel::Error, LogCategory::Entity, text);
        job.reportError(ErrorDetails(EntityErrors::kInvalidParameters, text, CORSERVICES_HERE));
        return false;
    }
    return true;
}

}  // namespace corservices
