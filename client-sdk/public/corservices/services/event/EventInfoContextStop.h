// The end of a context of play: "context.stop." and the context type, with the context's name; the event queue
// matches it with the open start of the same type and name and gives it that context's id and duration.
#pragma once

#include <corservices/Export.h>
#include <corservices/services/event/EventInfoBase.h>

#include <cstdint>

namespace corservices {

class CORSERVICES_API EventInfoContextStop : public EventInfoBase {
public:
    EventInfoContextStop(const String& contextType, const String& contextName, const String& customData);
    EventInfoContextStop(const String& contextType, const String& contextName, const Json& customData);

private:
    friend class EventInfoBaseProxy;

    CORSERVICES_INTERNAL EventInfoBase* clone() const override;
    CORSERVICES_INTERNAL void renderTypeData(StringStream& stream) const override;

    CORSERVICES_INTERNAL void setContext(const String& contextType, const String& contextName);

    String m_contextType;
    String m_contextName;
    std::int32_t m_contextId = -1;
    std::uint64_t m_durationMilliseconds = 0;
    // kNoPlayTime: the play-time clock did not run.
    std::uint32_t m_durationPlayTimeSeconds = kNoPlayTime;
};

}  // namespace corservices
