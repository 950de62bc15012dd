// An achievement the player unlocked, by its id.
#pragma once

#include <corservices/Export.h>
#include <corservices/services/event/EventInfoBase.h>

#include <cstdint>

namespace corservices {

class CORSERVICES_API EventInfoPlayerAchievement : public EventInfoBase {
public:
    EventInfoPlayerAchievement(std::uint32_t achievementId, const String& customData);
    EventInfoPlayerAchievement(std::uint32_t achievementId, const Json& customData);

private:
    friend class EventInfoBaseProxy;

    CORSERVICES_INTERNAL EventInfoBase* clone() const override;
    CORSERVICES_INTERNAL void renderTypeData(StringStream& stream) const override;

    std::uint32_t m_achievementId;
};

}  // namespace corservices
