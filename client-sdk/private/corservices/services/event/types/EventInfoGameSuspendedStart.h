// The start of a time the game spent suspended, pushed when it wakes: its time is the moment the
// suspension began.
#pragma once

#include <corservices/services/event/EventInfoBase.h>

#include <cstdint>

namespace corservices {

class EventInfoGameSuspendedStart : public EventInfoBase {
public:
    explicit EventInfoGameSuspendedStart(std::uint64_t suspendedNanoseconds);

private:
    EventInfoBase* clone() const override;
    std::uint64_t getTimeStamp() const override;

    std::uint64_t m_suspendedNanoseconds;
};

}  // namespace corservices
