// The clipboard's text and the text most recently handed to the platform's text input (the text
// entry components keep it up to date as their contents change).
#pragma once

#include <string>

// Empty when the clipboard holds no text.
std::string GetClipboardText();

void SetTextInputBuffer(const std::string& text);
std::string GetTextInputBuffer();
