// The chat tabs' side of the console log, as far as the HUD is built: rebuilding or extending the
// log's view for the current chat tab, and taking the tab row down. Making the tab row, its content
// callback and the custom filter come with the rest of the HUD.
#pragma once

// Shows the stored lines of the current chat tab (or of g_lastChatTabIndex without a tab row) in
// the log display of "LogDisplayEntity": a new tab rebuilds the view, otherwise only lines that
// differ from the last refresh are added.
void RefreshLogDisplay();
// Takes the tab row down when its container "TabContainer" has buttons.
void RemoveChatTabsIfAny();
