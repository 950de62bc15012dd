// The first event of the process: the device's id, the game's build and version, and the library's version, with
// the game's own start data. The library instance builds it once when it is created; it takes its time then.
#pragma once

#include <corservices/services/event/EventInfoBase.h>

namespace corservices {

class EventInfoGameStart : public EventInfoBase {
public:
    EventInfoGameStart(const String& machineId, const String& buildVersion, const String& gameVersion,
                       const Json& customData);

private:
    EventInfoBase* clone() const override;
    void renderTypeData(StringStream& stream) const override;

    String m_machineId;
    String m_buildVersion;
    String m_gameVersion;
};

}  // namespace corservices
