// Tracking events.
#include "source/hud/TrackHandlerComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/util/ScreenUtils.h"

TrackHandlerComponent::TrackHandlerComponent() { SetName("TrackHandlerComp"); }

TrackHandlerComponent::~TrackHandlerComponent() = default;

void TrackHandlerComponent::SendAttPopupEvent(const std::string& source, int32_t value)
{
    HandleTrackPacket("eventName|player.attpopup\nsource|" + source + "\nvalue|" +
                      (value == -1 ? std::string("NULL") : std::to_string(value)) + "\n");
}

void TrackHandlerComponent::SendPrePopupEvent(const std::string& source)
{
    HandleTrackPacket("eventName|player.prepopup\nsource|" + source + "\nvalue|NULL\n");
}

void TrackHandlerComponent::SendPrePopupAnswer(const std::string& source, int32_t answer)
{
    HandleTrackPacket("eventName|player.prepopup\nsource|" + source + "\nvalue|" + (answer == 1 ? "accept" : "deny") +
                      "\n");
}

void TrackHandlerComponent::SendSessionComplete(uint32_t sessionPlayTime)
{
    HandleTrackPacket("eventName|101_SESSION_COMPLETE\nSession_playtime|" + std::to_string(sessionPlayTime) + "\n");
}

void TrackHandlerComponent::SendPlayerInfo()
{
    HandleTrackPacket("eventName|player.info\nacqmarketingid|\nresolution|" + std::to_string(GetScreenWidth()) + "x" +
                      std::to_string(GetScreenHeight()) + "\nlanguage|" + GetRegionString() + "\n");
}

void TrackHandlerComponent::HandleTrackPacket(const std::string& text)
{
    BaseApp* app = GetBaseApp();
    if (!app)
        return;
    OSMessage message;
    message.m_type = OS_MESSAGE_TRACKING;
    message.m_string = text;
    app->AddOSMessage(message);
}
