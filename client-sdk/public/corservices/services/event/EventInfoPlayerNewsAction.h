// An action the player took on a news item shown at a placement.
#pragma once

#include <corservices/Export.h>
#include <corservices/services/event/EventInfoBase.h>

namespace corservices {

class CORSERVICES_API EventInfoPlayerNewsAction : public EventInfoBase {
public:
    EventInfoPlayerNewsAction(const String& newsId, const String& placement, const String& actionName,
                              const String& customData);
    EventInfoPlayerNewsAction(const String& newsId, const String& placement, const String& actionName,
                              const Json& customData);

private:
    friend class EventInfoBaseProxy;

    CORSERVICES_INTERNAL EventInfoBase* clone() const override;
    CORSERVICES_INTERNAL void renderTypeData(StringStream& stream) const override;

    String m_newsId;
    String m_placement;
    String m_actionName;
};

}  // namespace corservices
