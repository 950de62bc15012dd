// The chat input: a one-line text box under the console log with a counter of the characters typed
// out of 120. It opens with every game menu, with the "CHAT" button and when a character that
// starts a chat line is typed, and closes when its keyboard closes, sending what was typed as the
// client's "input" action. While the player types, the local avatar shows that it is typing, some
// colour codes are refused, and the text scrolls so that its end stays in view. Game thread only;
// a missing entity ends an operation quietly.
#pragma once

#include <string>

class Entity;
class Variant;
class VariantList;

inline constexpr size_t kChatInputMaxLength = 120;

// Opens the input ("ConsoleInputBG" under "ConsoleLogParent") and returns it; an open one is
// returned unchanged. Null without the console panel or when the input cannot be made.
Entity* CreateConsoleInputBox(bool raiseGrab);
// Closes the input (the typing state goes back to none).
void KillConsoleInput(bool moveGrabToTop);
// A typed character ("OnInput" list, type 6): Enter, "/", ":", ";", ">" and the back-quote open
// the input on a desktop and start the line with that character.
void OnChatKeyTyped(VariantList* list);
void OnChatTextChanged(Variant* text);
// The input's keyboard closed: item 0 the input's component, item 1 the value 1 for cancel. The
// text is sent unless cancelled or offline, then the input closes.
void SendChatAndClose(VariantList* list);
void UpdateChatCounter(const std::string& text);
// Refuses the banned colour codes in the platform's text-input buffer.
void FilterTextInputBuffer();
// While the first-time-user beginning state is set, moves the console handle to the screen top.
void ConsoleGrabMoveToTop();
std::string CharToString(char character);
// The chat line as it may travel in the text protocol: without line breaks and "|", which would
// add or split key|value lines of the server's action.
std::string MakeChatLineSendable(const std::string& text);
