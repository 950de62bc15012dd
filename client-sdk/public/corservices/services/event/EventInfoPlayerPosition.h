// Where the player is, in the game's own terms (its custom data). Position events are sent in batches of 30.
#pragma once

#include <corservices/Export.h>
#include <corservices/services/event/EventInfoBase.h>

namespace corservices {

class CORSERVICES_API EventInfoPlayerPosition : public EventInfoBase {
public:
    EventInfoPlayerPosition(const String& customData);
    EventInfoPlayerPosition(const Json& customData);

private:
    friend class EventInfoBaseProxy;

    CORSERVICES_INTERNAL EventInfoBase* clone() const override;
};

}  // namespace corservices
