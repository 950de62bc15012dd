// EventInfoPlayerNewsAction records.
#include <corservices/services/event/EventInfoPlayerNewsAction.h>

#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/types/EventRecordText.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

// Reports what a player did with a news item: the item's id, where it was placed and the name of
// the action. All three texts are escaped on the way in, so the stored members are already fit for
// JSON and must not be escaped a second time.
EventInfoPlayerNewsAction::EventInfoPlayerNewsAction(const String& newsId, const String& placement,
                                                     const String& actionName, const String& customData)
    : EventInfoBase(EventType::PlayerNewsAction, buildEventName(EventType::PlayerNewsAction, String()), customData),
      m_newsId(escapedEventText(newsId)),
      m_placement(escapedEventText(placement)),
      m_actionName(escapedEventText(actionName))
{
}

// Escapes the texts just as the String overload does; a new text member has to be handled in both
// constructors.
EventInfoPlayerNewsAction::EventInfoPlayerNewsAction(const String& newsId, const String& placement,
                                                     const String& actionName, const Json& customData)
    : EventInfoBase(EventType::PlayerNewsAction, buildEventName(EventType::PlayerNewsAction, String()), customData),
      m_newsId(escapedEventText(newsId)),
      m_placement(escapedEventText(placement)),
      m_actionName(escapedEventText(actionName))
{
}

EventInfoBase* EventInfoPlayerNewsAction::clone() const
{
    return newObject<EventInfoPlayerNewsAction>(CORSERVICES_HERE, *this);
}

void EventInfoPlayerNewsAction::renderTypeData(StringStream& stream) const
{
    // Writes the members raw between quotes, which relies on the escaping done in the
    // constructors. An empty text still yields its field, with an empty string as value.
    stream << "\"typeData\":{\"newsId\":\"" << m_newsId << "\",\"placement\":\"" << m_placement
           << "\",\"actionName\":\"" << m_actionName << "\"},";
}

}  // namespace corservices
