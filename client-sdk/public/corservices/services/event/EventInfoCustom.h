// A game event of its own kind: "custom." and the name the game gives it.
#pragma once

#include <corservices/Export.h>
#include <corservices/services/event/EventInfoBase.h>

namespace corservices {

class CORSERVICES_API EventInfoCustom : public EventInfoBase {
public:
    EventInfoCustom(const String& name, const String& customData);
    EventInfoCustom(const String& name, const Json& customData);

private:
    friend class EventInfoBaseProxy;

    CORSERVICES_INTERNAL EventInfoBase* clone() const override;
};

}  // namespace corservices
