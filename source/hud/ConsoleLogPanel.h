// The console log panel at the top of the game screen: a brown box with the scrolling chat log and
// a grab handle below it. Dragging the handle opens the log (down to 60 % of the screen height)
// and closes it; a tap toggles it. The game session builds the panel when it starts connecting and
// removes it when it goes back to the front-end menus. Its shared values live in InventoryLayout.
// Game thread only; every operation finds its entities by name and does nothing without them.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

class Entity;
class VariantList;

// Builds "ConsoleLogParent" under the root (the box "LogRectBG", the area "ConsoleLog", the scroll
// "LogScroller" with "LogDisplayEntity" and the handle "ConsoleGrab"); an existing one is returned
// unchanged. Null without a root or when a part cannot be made (nothing is left behind then).
Entity* CreateConsoleLog(CL_Vec2<float> position, CL_Vec2<float> size, bool enableScrolling);
// Replaces any console with one at the application's console rectangle; the new one shows the lines
// the old one did.
void RecreateConsoleLog();
// The same with an empty log: a connection's messages start afresh, without those of the session
// before it (a cancelled connect, a session left for the menus).
void RecreateEmptyConsoleLog();
// Where a new console goes: 45 (of 1024) from the left and inside the UI offsets, 350 (of 768) high.
CL_Rect<float> GetConsoleLogRect();
void KillConsoleLogParent();

// Re-lays the console after its handle moved: the chat input on the handle, the box down to the
// handle (at least 21 px high), the log area under the chat tabs, the inventory below the handle.
void LayoutConsoleOnGrabMoved(VariantList* ignored = nullptr);
// Sizes "ConsoleLog" for a box `height` high, below the chat tabs when they are shown, to a whole
// number of the log's lines (what is left over stays above them), so no line shows cut at its top.
void LayoutConsoleLogArea(float height);
// Uniform "scale2d" that makes the entity `length` x `fraction` wide.
void ScaleEntityToScreenFraction(Entity* entity, float length, float fraction);
// The screen-side offsets changed: the console's box, log area and chat input take the chat
// rectangle's x and width.
void MoveConsoleToUIOffsets();
// The screen area the console covers; empty without it.
CL_Rect<float> GetConsoleScreenRect();

// The handle.
void ConsoleGrabDrag(CL_Vec2<float> delta);
void MoveConsoleGrabBy(float dy, float durationMs);
void RestoreConsoleGrabY();
void FadeOutConsoleGrab();
void ShowConsoleGrab();
void SetConsoleGrabTouchPadding(float y, bool keepSmall);
void OnConsoleGrabDragUpdate(VariantList* list);
void OnConsoleGrabDragEnd(VariantList* list);
void OnConsoleGrabTap(VariantList* list);
