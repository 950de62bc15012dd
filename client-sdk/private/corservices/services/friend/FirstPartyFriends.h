// The platform's hook on its first-party friend list: whether that list may have changed since the friend cache
// was filled, so that the cached lists holding console friends must be asked for again.
#pragma once

namespace corservices {

class FacadeInternal;

// Always false here: this platform has no first-party friend list.
bool hasFirstPartyFriendsChanged(FacadeInternal& facade);

}  // namespace corservices
