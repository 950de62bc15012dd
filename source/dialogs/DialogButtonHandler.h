// What a press on a dialog button does: OK, Cancel, quick exit, the pickers and the answering
// buttons with their local actions and web addresses. Game thread only.
#pragma once

#include <cstdint>
#include <string>

class VariantList;

// The slot of every button-like dialog element; item 1 of the list is the pressed button.
void DialogButtonHandler(VariantList* list);
// The slots of custom buttons with the actions "dialog" and "store".
void CustomDialogButtonHandler(VariantList* list);
void CustomStoreButtonHandler(VariantList* list);
// True when a press must be ignored: an answering press was already handled in this frame.
bool DialogClickGuard();

// The local action texts of a button's "url" word and prompt: "OPENSTORE", "OPENSURVEY" and
// "OPENCOMMUNITY"; empty for a prompt whose part count sends nothing.
std::string DialogStoreNavigateText(const std::string& prompt);
std::string DialogCommunityTabsText(const std::string& prompt);
