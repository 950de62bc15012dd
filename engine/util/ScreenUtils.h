// The screen as layout sees it: its size, orientation and pixel density, the mapping of a
// 1024 x 768 or 480 x 320 design onto it, window-coordinate conversion, the emulated platform, the
// soft keyboard and the entity that holds native text focus. Game thread only; nothing here
// allocates, so the layout functions can run many times per frame.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/util/ScreenState.h"

#include <cstdint>

class Entity;

int32_t GetScreenWidth();
int32_t GetScreenHeight();
float GetScreenWidthF();
float GetScreenHeightF();
CL_Vec2<float> GetScreenSize();
CL_Rect<float> GetScreenRect();
int32_t GetDeviceScreenWidth();
int32_t GetDeviceScreenHeight();
// The fixed logical screen size; nothing in this game sets one, so both are 0.
int32_t GetFixedScreenWidth();
int32_t GetFixedScreenHeight();

int32_t GetOrientation();
bool IsLandscape();
bool IsLargeScreen();
// A large screen of ordinary pixel density (below 274).
bool IsTabletSize();

// The screen's pixel density, guessed from its size. Worked out on the first call after each change
// of size and kept while the size stays: call it only after the first SetupScreenInfo.
int32_t GetDevicePPI();

// Positions of a 1024 x 768 design on the screen: trunc(W·x) / 1024, trunc(H·y) / 768.
float MapXFrom1024(float x);
float MapYFrom768(float y);
CL_Vec2<float> MapFrom1024x768(float x, float y);
CL_Vec2<float> MapVec2From1024x768(CL_Vec2<float> v);

// Positions of a 480 x 320 design. The single-axis forms truncate before dividing; the vector
// forms divide first and so give whole numbers.
float MapXFrom480(float x);
float MapYFrom320(float y);
CL_Vec2<float> MapFrom480x320(float x, float y);
CL_Vec2<float> MapVec2From480x320(CL_Vec2<float> v);

// trunc(x · 649) / 320 on a large screen, else x.
float ScaleForLargeScreen(float x);

// Records a new window size: the size layout uses, the device size of the current video mode and
// the orientation (the forced one when set), then tells the application.
void SetupScreenInfo(int32_t width, int32_t height, int32_t orientation);
// 0 removes it.
void SetForcedOrientation(int32_t orientation);
void SetOrientationSwitch(bool on);
bool GetOrientationSwitch();

// The platform the game pretends to run on; 0, this build's own, unless one was set.
int32_t GetEmulatedPlatformID();
void SetEmulatedPlatformID(int32_t id);
// Desktop platforms are ids 0, 2 and 3.
bool IsDesktop();
// Whether window resizing keeps the aspect ratio: always, in this game.
bool IsSizingAspectLocked();

// Changing the state fires the application's soft-keyboard signal.
void SetSoftKeyboardActive(bool active);
bool IsSoftKeyboardActive();

Entity* GetEntityWithNativeUIFocus();
// With `notify`, an entity that loses the focus to another entity is asked to call its
// "OnLosingNativeGUIFocus"; clearing the focus (null) never notifies.
void SetEntityWithNativeUIFocus(Entity* entity, bool notify);

// Window coordinates to screen coordinates. With the pixel scale 1, no rotated screen and no fixed
// logical size in this game, points come back as they are (the integer form through a float).
void ConvertScreenCoordinates(float* x, float* y);
void ConvertScreenCoordinatesInt(int32_t* x, int32_t* y);
CL_Rect<float> ConvertScreenRect(const CL_Rect<float>& rect);
