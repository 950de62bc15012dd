// The steps of a friend list request.
#include "corservices/services/friend/jobs/JobRequestFriends.h"

#include "corservices/services/friend/jobs/FriendRequestCodes.h"
#include "corservices/services/friend/jobs/JobRequestFriendsClub.h"
#include "corservices/services/friend/jobs/JobRequestFriendsConsole.h"

#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

namespace {

bool wantsClubFriends(FriendClient::Mode mode)
{
    return mode == FriendClient::All || mode == FriendClient::Club || mode == FriendClient::ClubWithConsoleInfo;
}

bool wantsConsoleFriends(FriendClient::Mode mode)
{
    return mode == FriendClient::All || mode == FriendClient::Console || mode == FriendClient::ConsoleWithClubInfo;
}

}  // namespace

JobRequestFriends::JobRequestFriends(AsyncResultInternal<Vector<FriendInfo>>& result, const FacadeInterface& facade,
                                     FriendClient::Mode mode, const ResultRange& range)
    : JobCorservicesCall<Vector<FriendInfo>>(
          result, facade, Job::Step(&JobRequestFriends::fetchFriendsClub, "JobRequestFriends::fetchFriendsClub"),
          kInitialWaitMilliseconds),
      m_mode(mode),
      m_range(range),
      m_clubResult("Request Club friends"),
      m_consoleResult("Request Console friends")
{
}

void JobRequestFriends::failWith(Errors::ErrorCode code, const String& message, LogLevel::Enum level)
{
    log(level, LogCategory::Friend, message);
    reportError(ErrorDetails(code, message, CORSERVICES_HERE));
}

void JobRequestFriends::fetchFriendsClub()
{
    const Job::Step next(&JobRequestFriends::fetchFriendsConsole, "JobRequestFriends::fetchFriendsConsole");
    if (!wantsClubFriends(m_mode) || (hasValidSession() && !getSessionInfo().hasUserAccountLinked())) {
        setStep(next);
        setToWaiting(kInitialWaitMilliseconds);
        return;
    }
    if (!hasValidSession()) {
        failWith(LibraryErrors::kNoSession,
                 "Request friend failed while requesting Club friends. The player is not logged in to CorServices.",
                 LogLevel::Error);
        return;
    }
    for (const FeatureSwitchId::Enum id : {FeatureSwitchId::FriendsRequest, FeatureSwitchId::ClubFriends}) {
        if (!isSwitchEnabled(id)) {
            failWith(LibraryErrors::kSwitchedOff, FeatureSwitch::getSwitchOffErrorMessage(id), LogLevel::Warning);
            return;
        }
    }
    const bool withConsoleInfo = m_mode == FriendClient::All || m_mode == FriendClient::ClubWithConsoleInfo;
    launchAndWait<JobRequestFriendsClub>(next, m_clubResult, FriendInfoClub::Friends, withConsoleInfo);
}

void JobRequestFriends::fetchFriendsConsole()
{
    if (m_clubResult.hasFailed()) {
        failWith(m_clubResult.getError().m_code, "Failed to request Club friends.", LogLevel::Error);
        return;
    }
    const Job::Step next(&JobRequestFriends::setResult, "JobRequestFriends::setResult");
    if (!wantsConsoleFriends(m_mode)) {
        setStep(next);
        setToWaiting(kInitialWaitMilliseconds);
        return;
    }
    if (!hasValidSession()) {
        failWith(FriendRequestCodes::kNoSessionForConsole,
                 "Request friend failed while requesting first party friends. The player is not logged in to "
                 "CorServices.",
                 LogLevel::Error);
        return;
    }
    const bool withClubInfo = m_mode == FriendClient::All || m_mode == FriendClient::ConsoleWithClubInfo;
    launchAndWait<JobRequestFriendsConsole>(next, m_consoleResult, withClubInfo, m_range);
}

void JobRequestFriends::setResult()
{
    Vector<FriendInfo> friends = m_clubResult.hasSucceeded() ? m_clubResult.getResult() : Vector<FriendInfo>();
    const std::size_t clubCount = friends.size();
    if (m_consoleResult.hasSucceeded()) {
        for (const FriendInfo& console : m_consoleResult.getResult()) {
            const FriendInfoClub* club = console.getInfoClub();
            bool known = false;
            for (std::size_t index = 0; club && index < clubCount && !known; ++index) {
                const FriendInfoClub* listed = friends[index].getInfoClub();
                known = listed && listed->m_profileInfo.m_nameOnPlatform == club->m_profileInfo.m_nameOnPlatform;
            }
            if (known) {
                log(LogLevel::Error, LogCategory::Friend, "This should never be reached.");
                continue;
            }
            friends.push_back(console);
        }
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), friends);
}

}  // namespace corservices
