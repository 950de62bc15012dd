// The chat tab row above the console log ("All", "World", "Private", "System", "Custom", and
// "Setting" while "Custom" is chosen) and the log's view of the lines of the chosen tab. The tab
// mechanics are the GUI kit's TabComponent on the root, named "TabComponent"; the lines are stored
// by chat channel in the log display of "LogDisplayEntity". Game thread only.
#pragma once

class Entity;

// Makes the tab row on the root once (nothing without a root or when it has one) and chooses the
// tab at g_lastChatTabIndex, which shows its lines.
void CreateChatTabs();
// Moves the row with the console's left edge when the interface offsets change.
void MoveChatTabsToUIOffsets();
// The content function of every chat tab: adds "Setting" when "Custom" became current, refreshes
// the view and returns "LogDisplayEntity" (null without it).
Entity* OnChatTabShown(Entity* root);
// The custom filter was saved: the next refresh of a "Custom" view rebuilds it.
void MarkCustomFilterChanged();

// Shows the stored lines of the current chat tab (or of g_lastChatTabIndex without a tab row) in
// the log display of "LogDisplayEntity": a new tab rebuilds the view, otherwise only lines that
// differ from the last refresh are added.
void RefreshLogDisplay();
// A new log display starts with an empty view: nothing the previous one showed counts as shown.
void ForgetShownLogLines();
// Takes the tab row down when its container "TabContainer" has buttons.
void RemoveChatTabsIfAny();
