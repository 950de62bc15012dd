// The tracking events the client builds itself: each is a text of key|value lines of event type 0
// handed to the track handler, which ends it there (no tracking text leaves the process). Every
// builder does nothing without a handler.
#pragma once

#include <cstdint>
#include <string>

class TrackHandlerComponent;

// The platform's tracking-consent pop-up answered; -1 stands for no value.
void TrackAttPopupEvent(TrackHandlerComponent* tracker, const std::string& source, int32_t value);
// The player followed an advertising offer.
void TrackAdInteractionEvent(TrackHandlerComponent* tracker, const std::string& placement, const std::string& action);
// A pop-up's link opened the game's page in a mobile store: 0 Android, 1 iOS.
void TrackRatePopupClickEvent(TrackHandlerComponent* tracker, int32_t storeCode);
// The consent pop-up shown at `shownTick` (system clock) was accepted.
void TrackConsentPopupEvent(TrackHandlerComponent* tracker, uint32_t shownTick);
void TrackConsentPopupDisplayEvent(TrackHandlerComponent* tracker, const std::string& source);
// The session that started at `startTick` (system clock) ended; the App's session start goes to 0
// so that it is not reported twice.
void TrackSessionCompleteEvent(TrackHandlerComponent* tracker, uint32_t startTick);
// Screen size and language. Called only without the player's consent to personal data, so the
// marketing id stays empty: the machine's serial is never read for it.
void TrackPlayerInfoEvent(TrackHandlerComponent* tracker);
// The platform's pre-permission pop-up answered (1 accept, else deny), or closed without an answer.
void TrackPrePopupEvent(TrackHandlerComponent* tracker, const std::string& source, int32_t answer);
void TrackPrePopupNullEvent(TrackHandlerComponent* tracker, const std::string& source);
// A pop-up's link opened the support page.
void TrackGameCsEvent(TrackHandlerComponent* tracker);
