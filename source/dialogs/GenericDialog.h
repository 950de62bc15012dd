// The generic dialog window: the modal, scrolling rectangle in which a server's dialog mark-up is
// shown, its opening and closing, the way to a picker and back, and its layout for a new size of the
// screen. Game thread only.
#pragma once

#include <string>

class Entity;

// Builds a dialog from `markup` under `parent` and returns the "GenericDialog" entity; null without
// a game session or when its rectangle or scroll area cannot be made.
Entity* CreateGenericDialog(Entity* parent, const std::string& markup);
// Closes the dialog of `scrollChild` (null: whatever dialog is open), with the cancel sound when
// asked; with `sendOnClose` the few dialogs that answer on closing send their answer.
void GenericDialogClose(Entity* scrollChild, bool playCancelSound, bool sendOnClose);
// Closes the dialog whose scroll_child is under `entity` without sound and sends its answer.
void GenericDialogSubmit(Entity* entity);
// Slides the dialog off the screen for a picker over it, its buttons off.
void SlideDialogAway(Entity* dialog);
// Brings back a dialog a picker slid away.
void ReturnFromSubMenu(Entity* dialog);
// For a new size of the screen: the open dialog (the same entity) is laid out anew from its mark-up,
// with what the player entered or chose in it, its buttons as they would have been, off the screen
// while a picker has it away; then its function kDialogLaidOutAnewFunction is called (item 0 the
// dialog), for what its opener added to its elements.
void LayOutOpenDialogForScreen();
inline constexpr const char* kDialogLaidOutAnewFunction = "OnLaidOutAnew";
// The text scale of dialog buttons and labels: 1, or less so that 15.6 lines of font 1 fit the
// screen height.
float GetDialogFontScale();
// The height of the last element of the tab bar "DialogTabs"; 0 without one.
float GetDialogTabsHeight();
// Puts every tab bar of the open dialog just above the centred dialog, each by its own height.
void PositionDialogTabs();
// The same for one tab bar.
void PositionDialogTabs(Entity* tabs);
// Fades out the first-time-user overlay, when there is one.
void FadeOutFtueOverlay();
