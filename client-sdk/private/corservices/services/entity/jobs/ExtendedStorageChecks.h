// What an extended storage transfer needs before it starts: its feature switches on, a provider, the storage
// record, and a secure (https) address, since the address comes from the service's answer and the transfer
// leaves the services' domain.
#pragma once

#include "corservices/services/FacadeInterface.h"
#include "corservices/services/entity/ExtendedStorageInfo.h"

namespace corservices {

class Job;

namespace ExtendedStorageChecks {
// False after failing `job` (logged through its log where the failure calls for it). `spaceSwitchToo`: the space
// entities' switch must be on as well (downloads serve both kinds of entity).
bool checkTransfer(Job& job, const FacadeInterface& facade, ExtendedStorageProvider::Enum provider,
                   const ExtendedStorageInfo* storage, const String& url, const char* noCapacityText,
                   const char* noInfoText, bool spaceSwitchToo);
}  // namespace ExtendedStorageChecks

}  // namespace corservices
