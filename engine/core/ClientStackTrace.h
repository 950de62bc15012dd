// The crash reporter. Made by the application's start-up, it installs handlers for SIGABRT, SIGSEGV,
// SIGILL and SIGFPE (by name); a fatal signal appends a report with the crashing thread's stack to
// "BM_CrashReport.txt" in the working directory (the program's folder) and ends the process with
// the signal's number as exit code, without running exit handlers: the process is corrupted, and
// the report is written only with calls that are safe in a signal handler. The report's numbers
// are those the game has always printed (SIGILL 4, SIGFPE 8, SIGSEGV 11, SIGABRT 22).
#pragma once

#include "engine/core/StackWalker.h"

class ClientStackTrace : public StackWalker {
public:
    ClientStackTrace();

    // Writes the line to the standard output, the debugger output and, during a report, the file.
    void Output(const char* line, size_t length) override;

    // The report of one crash, as the handler writes it (exposed for the handler only).
    void WriteReport(int reportNumber, const char* signalName);

private:
    int m_reportFd = -1;
};

// The reporter, created (and the handlers installed) on the first call.
ClientStackTrace* GetClientStackTrace();
// The number a report prints for a signal, and its name; 0 and null for a signal without one.
int CrashReportNumber(int signal);
const char* CrashSignalName(int reportNumber);
