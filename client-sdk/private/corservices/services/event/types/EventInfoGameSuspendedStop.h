// The end of a time the game spent suspended, pushed when it wakes, with the suspension's length in seconds.
#pragma once

#include <corservices/services/event/EventInfoBase.h>

#include <cstdint>

namespace corservices {

class EventInfoGameSuspendedStop : public EventInfoBase {
public:
    explicit EventInfoGameSuspendedStop(std::uint64_t suspendedNanoseconds);

private:
    EventInfoBase* clone() const override;
    void renderTypeData(StringStream& stream) const override;

    std::uint64_t m_suspendedNanoseconds;
};

}  // namespace corservices
