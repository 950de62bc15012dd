// The console records of club friends.
#include "corservices/services/friend/jobs/JobLookupFriendsInfoConsole.h"

#include "corservices/services/friend/jobs/FriendRequestCodes.h"
#include "corservices/services/profile/jobs/JobRequestUserInfo.h"

#include <corservices/services/profile/PlatformType.h>

#include <array>
#include <utility>

namespace corservices {

namespace {

// Adds console records to club friends in three steps: sendUsersRequest() asks for the accounts
// behind the friends, onUsersResponse() checks that lookup, and lookupFriendConsole() writes the
// records into m_friends, which is then the job's result. A friend without a matching account
// stays in the list unchanged. This table gives the platform for each profile type that can become
// a record.
constexpr std::array<std::pair<const char*, FriendPlatform::Enum>, 4> kConsolePlatformTypes = {{
    {"psn", FriendPlatform::PSN},
    {"xbl", FriendPlatform::XBL},
    {"wiiu", FriendPlatform::WiiU},
    {"switch", FriendPlatform::Switch},
}};

}  // namespace

// The friends are copied, so the records are added to the job's own list and not to the caller's.
JobLookupFriendsInfoConsole::JobLookupFriendsInfoConsole(AsyncResultInternal<Vector<FriendInfo>>& result,
                                                         const FacadeInterface& facade,
                                                         const Vector<FriendInfo>& friends)
    : JobCorservicesCall<Vector<FriendInfo>>(
          result, facade,
          Job::Step(&JobLookupFriendsInfoConsole::sendUsersRequest, "JobLookupFriendsInfoConsoleBase::sendUsersRequest"),
          kInitialWaitMilliseconds),
      m_friends(friends),
      m_usersResult("JobLookupFriendsInfoConsoleBase::m_usersResult")
{
}

// `platform` is written only when the return value is true.
bool JobLookupFriendsInfoConsole::consolePlatformOf(const String& platformType, FriendPlatform::Enum& platform)
{
    // Goes before the table, since the own platform's name may be listed there as well and must
    // still be refused.
    if (platformType == PlatformType::getName(PlatformType::Current))
        return false;
    for (const auto& [text, console] : kConsolePlatformTypes) {
        if (platformType == text) {
            platform = console;
            return true;
        }
    }
    return false;
}

void JobLookupFriendsInfoConsole::sendUsersRequest()
{
    if (m_friends.empty()) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_friends);
        return;
    }
    Vector<UserId> userIds;
    // A friend without a user id is logged and left out of the request only; it remains in
    // m_friends and so in the result.
    for (const FriendInfo& friendInfo : m_friends) {
        const FriendInfoClub* club = friendInfo.getInfoClub();
        if (!club || !club->m_profileInfo.m_userId.isSpecified()) {
            log(LogLevel::Error, LogCategory::Friend, "UserId should not be NULL for Club friends");
            continue;
        }
        userIds.push_back(club->m_profileInfo.m_userId.value());
    }
    launchAndWait<JobRequestUserInfo>(&JobLookupFriendsInfoConsole::onUsersResponse,
                                      "JobLookupFriendsInfoConsoleBase::onUsersResponse", m_usersResult, userIds);
}

void JobLookupFriendsInfoConsole::onUsersResponse()
{
    // A failed lookup fails the whole job with the cause's message in the text; the club friends
    // are not returned without their console records.
    if (!m_usersResult.hasSucceeded()) {
        const String text = "Friends console information lookup failed for the following reason: " +
                            m_usersResult.getError().m_message;
        log(LogLevel::Error, LogCategory::Friend, text);
        reportError(ErrorDetails(FriendRequestCodes::kFriendsError, text, CORSERVICES_HERE));
        return;
    }
    // The merge runs as a step of its own once this short wait is over; m_usersResult keeps the
    // accounts until then.
    setStep(&JobLookupFriendsInfoConsole::lookupFriendConsole, "JobLookupFriendsInfoConsoleBase::lookupFriendConsole");
    setToWaiting(kInitialWaitMilliseconds);
}

void JobLookupFriendsInfoConsole::lookupFriendConsole()
{
    const Map<UserId, UserInfo>& users = m_usersResult.getResult();
    for (FriendInfo& friendInfo : m_friends) {
        const FriendInfoClub* club = friendInfo.getInfoClub();
        if (!club || !club->m_profileInfo.m_userId.isSpecified())
            continue;
        const auto user = users.find(club->m_profileInfo.m_userId.value());
        // The answer need not contain each account that was asked for.
        if (user == users.end())
            continue;
        for (const ProfileInfo& profile : user->second.m_profiles) {
            FriendPlatform::Enum platform = FriendPlatform::None;
            if (!consolePlatformOf(profile.m_platformType, platform))
                continue;
            // The platform is the key, so profiles "psn" and "xbl" give two records, while of two
            // "psn" profiles the later one replaces the earlier.
            friendInfo.m_infoConsole[platform] = SmartPtr<FriendInfoConsole>(newObject<FriendInfoConsole>(CORSERVICES_HERE, profile));
        }
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_friends);
}

}  // namespace corservices
