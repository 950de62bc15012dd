// The in-game console log, as far as the game session prints to it: each line is kept in the
// application's chat console, which the HUD's log display shows. The HUD builds the panel, its
// chat categories and tabs.
#pragma once

#include <string>

// Formats a line (cut to 4,095 bytes), writes it to the debugger output and prints it to the console.
void ConsoleLogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints one line to the console as it is.
void ConsoleLogAddText(const std::string& text);
// Prints "`4WARNING: ```o" + the formatted text + "``".
void ConsoleLogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
