// The tracking events the client builds itself: each is a text of key|value lines of event type 0
// handed to the track handler, which ends it there (no tracking text leaves the process).
#pragma once

#include <cstdint>

class TrackHandlerComponent;

// A pop-up's link opened the support page.
void TrackGameCsEvent(TrackHandlerComponent* tracker);
// A pop-up's link opened the game's page in a mobile store: 0 Android, 1 iOS.
void TrackRatePopupClickEvent(TrackHandlerComponent* tracker, int32_t storeCode);
