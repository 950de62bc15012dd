// How the game identifies the machine and the platform to itself and to the server: the machine
// serial, the region, the fixed platform texts, the desktop and screen sizes.
#pragma once

#include <string>

// The machine's serial as decimal digits; empty when the machine gives none. Settings are bound to it.
std::string GetVolumeSerialString();
// The system locale as lower-case "language_country" ("fr_fr"); "en_us" for anything that is not
// exactly five characters long.
std::string GetRegionString();

// The fixed texts the server knows this platform by.
std::string GetDeviceTypeText();
std::string GetPlatformText();
std::string GetNoneText();
// Empty on this platform; the login and machine-id texts include it.
std::string GetDeviceExtraId();
// 3.05 while the game emulates platform 6, otherwise 0.
float GetPlatformVersionNumber();

// The desktop's size in pixels.
void GetDesktopSize(int& width, int& height);
// The video-mode manager's current width and height; 0 before it exists.
int GetScreenSizeX();
int GetScreenSizeY();
