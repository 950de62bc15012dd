// A news item shown to the player at a placement, for a duration.
#pragma once

#include <corservices/Export.h>
#include <corservices/services/event/EventInfoBase.h>

#include <cstdint>

namespace corservices {

class CORSERVICES_API EventInfoPlayerNewsImpression : public EventInfoBase {
public:
    EventInfoPlayerNewsImpression(const String& newsId, const String& placement, std::uint32_t duration,
                                  const String& customData);
    EventInfoPlayerNewsImpression(const String& newsId, const String& placement, std::uint32_t duration,
                                  const Json& customData);

private:
    friend class EventInfoBaseProxy;

    CORSERVICES_INTERNAL EventInfoBase* clone() const override;
    CORSERVICES_INTERNAL void renderTypeData(StringStream& stream) const override;

    String m_newsId;
    String m_placement;
    std::uint32_t m_duration;
};

}  // namespace corservices
