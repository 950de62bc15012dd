// The client's own tracking events; see TrackingEvents.h. The blanks before some line ends are part
// of the texts the analytics side expects.
#include "source/hud/TrackingEvents.h"

#include "source/hud/TrackHandlerComponent.h"

#include <string>

void TrackGameCsEvent(TrackHandlerComponent* tracker)
{
    if (tracker)
        tracker->HandleTrackPacket("eventType|0\neventName|game.cs\ncpAdZone|0\nsessionsCount|0\nplayerProgress|0\n"
                                   "pvpMatchesPlayed|NULL\n\n");
}

void TrackRatePopupClickEvent(TrackHandlerComponent* tracker, int32_t storeCode)
{
    if (!tracker)
        return;
    std::string text = "eventType|0\neventName|ratepopupclick \n";
    if (storeCode == 0)
        text += "source|android \n";
    else if (storeCode == 1)
        text += "source|ios \n";
    tracker->HandleTrackPacket(text);
}
