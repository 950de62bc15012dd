// The start of a context of play (a level, a menu, a match): "context.start." and the context type, with the
// context's name. Events pushed while it is open carry its id; the matching stop carries how long it lasted, less
// the time the game spent suspended.
#pragma once

#include <corservices/Export.h>
#include <corservices/services/event/EventInfoBase.h>

#include <cstdint>

namespace corservices {

class CORSERVICES_API EventInfoContextStart : public EventInfoBase {
public:
    EventInfoContextStart(const String& contextType, const String& contextName, const String& customData);
    EventInfoContextStart(const String& contextType, const String& contextName, const Json& customData);

private:
    friend class EventInfoBaseProxy;

    // The copy the queue keeps starts its clock at the push.
    CORSERVICES_INTERNAL EventInfoBase* clone() const override;
    CORSERVICES_INTERNAL void renderTypeData(StringStream& stream) const override;
    // Milliseconds open, not counting suspended time.
    CORSERVICES_INTERNAL std::uint64_t getDuration() const;
    void notifySuspendedAwake(std::uint64_t milliseconds) { m_suspendedMilliseconds += milliseconds; }

    CORSERVICES_INTERNAL void setContext(const String& contextType, const String& contextName);

    String m_contextType;
    String m_contextName;
    std::int32_t m_contextId = -1;
    std::uint64_t m_startMilliseconds = 0;
    std::uint64_t m_suspendedMilliseconds = 0;
};

}  // namespace corservices
