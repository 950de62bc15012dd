// The chat input: a one-line text box under the console log with a counter of the characters typed
// out of 120. It opens with every game menu, with the "CHAT" button and when a character that
// starts a chat line is typed, unless a screen over the world hides the console. Its line leaves
// only by the player's own send (Enter), as the client's "input" action, and the input closes;
// Escape drops the line and closes it. Any other close of its keyboard (another field taking it, the
// input hidden or going) keeps the line in the input, unsent and shown (the placeholder stands only
// for an empty line), and the line and the keyboard outlive the HUD built anew for a new screen
// size. While the player types, the local avatar shows that it is typing, the banned colour codes
// are refused wherever they stand, and the text scrolls so that its end stays in view. Game thread only; a missing entity ends an operation quietly.
#pragma once

#include <string>

class Entity;
class Variant;
class VariantList;

inline constexpr size_t kChatInputMaxLength = 120;

// The line the player is typing, for an input built anew in the place of the open one.
struct ChatLineInProgress {
    std::string text;
    bool hadKeyboard = false;
};

// Opens the input ("ConsoleInputBG" under "ConsoleLogParent") and returns it; an open one is
// returned unchanged. Null without the console panel or when the input cannot be made.
Entity* CreateConsoleInputBox(bool raiseGrab);
// Closes the input (the typing state goes back to none).
void KillConsoleInput(bool moveGrabToTop);
// A typed character ("OnInput" list, type 6): Enter, "/", ":", ";", ">" and the back-quote open
// the input on a desktop and start the line with that character (Enter keeps the line left in it);
// nothing while a screen over the world hides the console. The Enter that sent a line opens nothing;
// an Enter after it, in the same frame too, opens the input again.
void OnChatKeyTyped(VariantList* list);
void OnChatTextChanged(Variant* text);
// The input's keyboard closed: item 0 the input's component, item 1 why (KeyboardClose). The
// player's send sends the text (when online) and closes the input, a cancel drops it and closes it;
// any other close leaves both as they are.
void SendChatAndClose(VariantList* list);
void UpdateChatCounter(const std::string& text);
// Refuses the banned colour codes in the platform's text-input buffer.
void FilterTextInputBuffer();
// Whether a screen over the world (or a hold) hides the console: keys typed then are not the chat's.
bool IsChatBehindAScreen();
// Whether `entity` stands in the console while IsChatBehindAScreen; the GUI's entries ask it.
bool IsInTheChatBehindAScreen(const Entity* entity);
// The open input's line: its text (with what the keyboard took this frame) and whether it has the
// keyboard; empty when no input is open.
ChatLineInProgress ReadChatLineInProgress();
// Opens the input with the line and gives it the keyboard when the one before had it; nothing for
// an empty line without the keyboard.
void ResumeChatLine(const ChatLineInProgress& line);
// While the first-time-user beginning state is set, moves the console handle to the screen top.
void ConsoleGrabMoveToTop();
std::string CharToString(char character);
// The chat line as it may travel in the text protocol: without line breaks and "|", which would
// add or split key|value lines of the server's action.
std::string MakeChatLineSendable(const std::string& text);
