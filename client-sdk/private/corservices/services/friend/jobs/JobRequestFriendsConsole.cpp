// The console friends on a platform without a first-party friend list.
#include "corservices/services/friend/jobs/JobRequestFriendsConsole.h"

#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

JobRequestFriendsConsole::JobRequestFriendsConsole(AsyncResultInternal<Vector<FriendInfo>>& result,
                                                   const FacadeInterface& facade, bool, const ResultRange&)
    : JobCorservicesCall<Vector<FriendInfo>>(result, facade,
                                             Job::Step(&JobRequestFriendsConsole::requestFirstPartyFriends,
                                                       "JobRequestFriendsConsole::requestFirstPartyFriends"),
                                             kInitialWaitMilliseconds)
{
}

void JobRequestFriendsConsole::requestFirstPartyFriends()
{
    if (!isSwitchEnabled(FeatureSwitchId::FriendsRequest)) {
        const String message = FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::FriendsRequest);
        log(LogLevel::Warning, LogCategory::Club, message);
        reportError(ErrorDetails(LibraryErrors::kSwitchedOff, message, CORSERVICES_HERE));
        return;
    }
    if (!hasValidSession()) {
        const char* text = "Player has an invalid sessionInfo";
        log(LogLevel::Error, LogCategory::Friend, text);
        reportError(ErrorDetails(LibraryErrors::kNoSession, text, CORSERVICES_HERE));
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), Vector<FriendInfo>());
}

}  // namespace corservices
