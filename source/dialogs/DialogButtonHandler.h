// What a press on a dialog button does: OK, Cancel, quick exit, the pickers and the answering
// buttons with their local actions and web addresses. Game thread only.
#pragma once

#include <cstdint>
#include <string>

class Entity;
class VariantList;

// Set on a custom element whose press answers the dialog (its action "dialog").
inline constexpr const char* kDialogAnswerActionVar = "answersDialog";

// The slot of every button-like dialog element; item 1 of the list is the pressed button.
void DialogButtonHandler(VariantList* list);
// The slots of custom buttons with the actions "dialog" and "store".
void CustomDialogButtonHandler(VariantList* list);
void CustomStoreButtonHandler(VariantList* list);
// Whether a press of `button` sends its dialog's answer: OK, a "_button_" without a web address or a
// local action (but the reward claims), a custom element with the "dialog" action.
bool DialogButtonSendsTheAnswer(Entity* button);
// True when a press must be ignored: an answering press was already handled in this frame.
bool DialogClickGuard();
// The guard forgets its last press: the tick it kept was the clock of an application that ended.
void ForgetLastDialogClick();
// A button's web page: nothing while the player declined consent; without a prompt it opens at
// once, else a pop-up on the dialog's container asks first (Cancel first with `cancelFirst`, as the
// community buttons have it). Only http(s) addresses open.
void OpenDialogWebAddress(Entity* button, const std::string& url, const std::string& prompt, bool cancelFirst);

// The local action texts of a button's "url" word and prompt: "OPENSTORE", "OPENSURVEY" and
// "OPENCOMMUNITY"; empty for a prompt whose part count sends nothing.
std::string DialogStoreNavigateText(const std::string& prompt);
std::string DialogCommunityTabsText(const std::string& prompt);
