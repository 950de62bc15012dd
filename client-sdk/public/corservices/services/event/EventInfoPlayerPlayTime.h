// The player's play time: the total and the part since the play-time clock's reference point, in seconds.
#pragma once

#include <corservices/Export.h>
#include <corservices/services/event/EventInfoBase.h>

#include <cstdint>

namespace corservices {

class CORSERVICES_API EventInfoPlayerPlayTime : public EventInfoBase {
public:
    EventInfoPlayerPlayTime(std::int32_t playTimeAbsolute, std::int32_t playTimeRelative);

private:
    friend class EventInfoBaseProxy;

    CORSERVICES_INTERNAL EventInfoBase* clone() const override;
    CORSERVICES_INTERNAL void renderTypeData(StringStream& stream) const override;

    std::int32_t m_playTimeAbsoluteSeconds;
    std::int32_t m_playTimeRelativeSeconds;
};

}  // namespace corservices
