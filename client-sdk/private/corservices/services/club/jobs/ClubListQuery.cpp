// The club lists' query and their page outcome.
#include "corservices/services/club/jobs/ClubListQuery.h"

#include "corservices/core/http/URLInfo.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/facade/FacadeInternal.h"

namespace corservices {

std::uint32_t clubRequestAge(const FacadeInterface& facade)
{
    // 0 stands for "no age given", so it is replaced by the default and never sent.
    const std::uint32_t age = facade.getFacade().getClubPlayerAge();
    if (age != 0)
        return age;
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Club, "Age is currently hardcoded to " << kClubDefaultAge);
    return kClubDefaultAge;
}

String clubListQuery(const FacadeInterface& facade, const SpaceId& spaceId)
{
    // Only the space id and the locale are free text and need escaping. The text has no leading
    // "?", which the sender has to add. With no age set it starts "age=21&spaceId=".
    return String::formatText("age=%u", clubRequestAge(facade)) +
           "&spaceId=" + URLInfo::escapeEncoding(static_cast<const String&>(spaceId)) +
           String::formatText("&limit=%zu", kClubListLimit) +
           "&locale=" + URLInfo::escapeEncoding(facade.getLocaleCode());
}

ErrorDetails clubListOutcome(std::size_t itemCount, const char* listName)
{
    // 99 items are surely the whole list. 100 may be the whole list or a cut one, and the count
    // alone cannot tell, so both get the cut message.
    if (itemCount < kClubListLimit)
        return ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE);
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Club,
                    listName << ": the service answered " << itemCount
                             << " items, the most one request gives; further items were not read");
    // Still a success, so the caller keeps the items read. Only the message differs from a full
    // list.
    return ErrorDetails(Errors::SUCCESS, kClubListCutMessage, CORSERVICES_HERE);
}

}  // namespace corservices
