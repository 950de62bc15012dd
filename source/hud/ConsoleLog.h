// Printing to the in-game console log: every part of the client prints through ConsoleLogPrintf
// or ConsoleLogAddText. The lines land in the log display of the console panel (ConsoleLogPanel.h);
// without the panel a printed line reaches the debugger output only.
#pragma once

#include <cstddef>
#include <string>

// Formats into at most 4095 bytes (longer output is cut), writes the text to the debugger output
// and prints it with ConsoleLogAddText.
void ConsoleLogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Stores the line (cut to kMaxShownTextBytes, ShownText.h) in the log display of "LogDisplayEntity"
// by its chat channel and refreshes the view when the current chat tab shows that channel (or there
// is no tab row); without a root or a log display the line is dropped. Within a ConsoleLogBatch the
// view is refreshed once, when the batch ends.
void ConsoleLogAddText(const std::string& text);

// While one lives, the lines added refresh the console's view once, when the last batch ends: a
// frame's flood of server lines then costs each line its own characters, not another pass over the
// lines the view already holds.
class ConsoleLogBatch {
public:
    ConsoleLogBatch();
    ~ConsoleLogBatch();
    ConsoleLogBatch(const ConsoleLogBatch&) = delete;
    ConsoleLogBatch& operator=(const ConsoleLogBatch&) = delete;
};
// How often the console's view was refreshed since the start: the cost that a batch makes one per
// frame however many lines the frame adds.
size_t GetConsoleRefreshCount();
// Shows "`4WARNING: ```o" + the formatted text + "``" in the log display's current view only: the
// line is not stored by channel, so the next full rebuild of the view (a tab change) drops it.
void ConsoleLogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
