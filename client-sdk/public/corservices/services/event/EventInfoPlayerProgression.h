// A step of the player's progression: "player.progression." and the progression type, with its value.
#pragma once

#include <corservices/Export.h>
#include <corservices/services/event/EventInfoBase.h>

namespace corservices {

class CORSERVICES_API EventInfoPlayerProgression : public EventInfoBase {
public:
    EventInfoPlayerProgression(const String& progressionType, const String& progressionValue, const String& customData);
    EventInfoPlayerProgression(const String& progressionType, const String& progressionValue, const Json& customData);

private:
    friend class EventInfoBaseProxy;

    CORSERVICES_INTERNAL EventInfoBase* clone() const override;
    CORSERVICES_INTERNAL void renderTypeData(StringStream& stream) const override;

    String m_progressionType;
    String m_progressionValue;
};

}  // namespace corservices
