// This platform's first-party friend hook.
#include "corservices/services/friend/FirstPartyFriends.h"

namespace corservices {

bool hasFirstPartyFriendsChanged(FacadeInternal&)
{
    return false;
}

}  // namespace corservices
