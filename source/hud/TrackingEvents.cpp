// The client's own tracking events; see TrackingEvents.h. The blanks before some line ends are part
// of the texts the analytics side expects.
#include "source/hud/TrackingEvents.h"

#include "engine/core/BaseApp.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/TrackHandlerComponent.h"
#include "source/session/GameLogicComponent.h"

#include <algorithm>

namespace {

// Stands before the builder's own lines, so the handler reads type 0 and stops after its signal.
constexpr const char* kLocalTrackType = "eventType|0\n";

// Holds the null test for all builders, which may therefore pass their tracker on unchecked.
void HandOver(TrackHandlerComponent* tracker, const std::string& lines)
{
    if (tracker)
        tracker->HandleTrackPacket(kLocalTrackType + lines);
}

std::string PopUpSourceLines(const char* eventName, const std::string& source)
{
    // The reader does not trim values, so the blank before the line break stays: listeners of the
    // handler's signal get "player.attpopup " with the blank at its end.
    return std::string("eventName|") + eventName + " \nsource|" + source + " \n";
}

}  // namespace

void TrackAttPopupEvent(TrackHandlerComponent* tracker, const std::string& source, int32_t value)
{
    // -1 gives "value|NULL " with a blank at its end, while 3 gives "value|3" without one.
    HandOver(tracker, PopUpSourceLines("player.attpopup", source) +
                          (value == -1 ? std::string("value|NULL \n") : "value|" + std::to_string(value) + "\n"));
}

void TrackAdInteractionEvent(TrackHandlerComponent* tracker, const std::string& placement, const std::string& action)
{
    GameLogicComponent* logic = GetGameLogic();
    const NetAvatar* player = logic ? logic->GetLocalPlayer() : nullptr;
    // Without game logic or a local player the event still goes out, with user id 0.
    const int32_t userID = player ? player->m_userID : 0;
    HandOver(tracker, "eventName|adinteraction \nbramid|" + std::to_string(userID) + "\nadplacement|" + placement +
                          "\nadactionType|" + action + "\nlevel|0\n");
}

void TrackRatePopupClickEvent(TrackHandlerComponent* tracker, int32_t storeCode)
{
    std::string lines = "eventName|ratepopupclick \n";
    // A code other than 0 and 1 sends the event without a source line.
    if (storeCode == 0)
        lines += "source|android \n";
    else if (storeCode == 1)
        lines += "source|ios \n";
    HandOver(tracker, lines);
}

void TrackConsentPopupEvent(TrackHandlerComponent* tracker, uint32_t shownTick)
{
    App* app = GetExistingApp();
    if (!app)
        return;
    // Whole seconds, at least 1: 400 ms gives 1 and 2999 ms gives 2. The unsigned subtraction
    // stays right when the tick counter wraps around between the two readings.
    const uint32_t seconds = std::max(1u, (GetTick(TIMER_SYSTEM) - shownTick) / 1000u);
    // One consent state answers both opt-in lines, so the two are always equal.
    const std::string optIn = app->GetConsentState() == App::kConsentAccepted ? "1" : "0";
    // The empty line at the end is skipped by the reader and adds no parameter.
    HandOver(tracker, "eventName|game.consentpopup\nAge|" + std::to_string(app->GetPlayerAge()) +
                          "\nanalytics_optin|" + optIn + "\nduration|" + std::to_string(seconds) +
                          "\nmarketing_optin|" + optIn + "\npopup_modular_version|1_1_1\n\n");
}

void TrackConsentPopupDisplayEvent(TrackHandlerComponent* tracker, const std::string& source)
{
    HandOver(tracker, "eventName|game.consentpopupdisplay\nsource|" + source + "\n\n");
}

void TrackSessionCompleteEvent(TrackHandlerComponent* tracker, uint32_t startTick)
{
    // The playtime is the plain tick difference, not divided into seconds like the consent
    // pop-up's duration.
    HandOver(tracker, "eventName|101_SESSION_COMPLETE \nSession_playtime|" +
                          std::to_string(GetTick(TIMER_SYSTEM) - startTick) + "\n");
    // Stands outside HandOver's null test, so the session start is reset without a tracker too.
    if (App* app = GetExistingApp())
        app->SetSessionStartValue(0);
}

void TrackPlayerInfoEvent(TrackHandlerComponent* tracker)
{
    // The empty id still arrives as the parameter line "acqmarketingid|". A screen of 1024 by 768
    // gives "resolution|1024x768".
    HandOver(tracker, "eventName|player.info\nacqmarketingid|\nresolution|" + std::to_string(GetScreenWidth()) + "x" +
                          std::to_string(GetScreenHeight()) + "\nlanguage|" + GetRegionString() + "\n\n");
}

void TrackPrePopupEvent(TrackHandlerComponent* tracker, const std::string& source, int32_t answer)
{
    // Only 1 counts as accepted; any other number is sent as "deny". A pop-up closed without an
    // answer has to go through TrackPrePopupNullEvent.
    HandOver(tracker,
             PopUpSourceLines("player.prepopup", source) + "value|" + (answer == 1 ? "accept" : "deny") + " \n");
}

void TrackPrePopupNullEvent(TrackHandlerComponent* tracker, const std::string& source)
{
    HandOver(tracker, PopUpSourceLines("player.prepopup", source) + "value|NULL \n");
}

void TrackGameCsEvent(TrackHandlerComponent* tracker)
{
    // A fixed text: none of these values is read from the game's state.
    HandOver(tracker, "eventName|game.cs\ncpAdZone|0\nsessionsCount|0\nplayerProgress|0\npvpMatchesPlayed|NULL\n\n");
}
