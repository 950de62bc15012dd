// The first event of a player's session: the populations (A/B tests) the player belongs to. The event queue
// builds it when a new player start is due; it takes its time when built.
#pragma once

#include <corservices/services/event/EventInfoBase.h>
#include <corservices/services/profile/PopulationInfo.h>

namespace corservices {

class EventInfoPlayerStart : public EventInfoBase {
public:
    EventInfoPlayerStart();

    void setPopulations(const Vector<PopulationInfo>& populations) { m_populations = populations; }
    void setCustomData(const String& customData)
    {
        m_customData = customData;
        m_isCustomDataChecked = false;
    }

private:
    EventInfoBase* clone() const override;
    void renderTypeData(StringStream& stream) const override;

    Vector<PopulationInfo> m_populations;
};

}  // namespace corservices
