// An event of a service the game runs beside the library: "service." and the service event type.
#pragma once

#include <corservices/Export.h>
#include <corservices/services/event/EventInfoBase.h>

namespace corservices {

class CORSERVICES_API EventInfoService : public EventInfoBase {
public:
    EventInfoService(const String& name, const String& customData);
    EventInfoService(const String& name, const Json& customData);

private:
    friend class EventInfoBaseProxy;

    CORSERVICES_INTERNAL EventInfoBase* clone() const override;
};

}  // namespace corservices
