// What the log reaches of the live application: its console and its error flag. The application
// base attaches them when it is constructed and detaches them before it is destroyed; without them
// lines reach the debugger output and "log.txt" only, so low-level code and its tests log without
// any application object.
#pragma once

class Console;

struct LogAppLink {
    Console* console = nullptr;
    // Called with `app` by LogError and LogMsgWithLocation.
    void (*setErrorFlag)(void* app) = nullptr;
    void* app = nullptr;
};

void AttachLogToApp(const LogAppLink& link);
// Returns once no log call is using the previous link any more.
void DetachLogFromApp();
