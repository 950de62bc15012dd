// Which of the store's two layouts is in use: the tabbed one needs a server of protocol 92 or later
// and the tabs switch on; otherwise the classic one. Asked at the moment a store element acts.
#pragma once

bool UseNewStoreButtons();
void SetStoreTabsEnabled(bool enabled);
