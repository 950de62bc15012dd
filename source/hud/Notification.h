// The server's notifications: a picture with a text and an optional sound, either a banner that
// slides in near the top of the screen and leaves by itself after about three seconds, or a modal
// pop-up over a darkened screen that stays until the player taps it. Each is an entity
// "Notification" under "GUI". The server names the picture and the sound: names that are not plain
// relative paths are refused with a log line (no picture, no sound). Game thread only.
#pragma once

#include <string>

class Entity;
class VariantList;

// The banner, or the pop-up with `popup`; null without "GUI".
Entity* ShowNotification(const std::string& image, const std::string& message, const std::string& sound, bool popup);
Entity* CreateNotificationBanner(const std::string& image, const std::string& message, const std::string& sound);
Entity* CreateNotificationPopup(const std::string& image, const std::string& message, const std::string& sound);
void DismissNotificationBanner(VariantList* list);
void DismissNotificationPopup(VariantList* list);
