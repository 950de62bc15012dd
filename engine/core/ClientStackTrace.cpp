// The crash handler and its report.
#include "engine/core/ClientStackTrace.h"

#include "engine/core/Log.h"
#include "engine/core/WriteAll.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr const char* kReportFile = "BM_CrashReport.txt";

struct CrashSignal {
    int signal;
    int reportNumber;
    const char* name;
};

// Installed in this order.
constexpr CrashSignal kCrashSignals[] = {
    {SIGABRT, 22, "SIGABRT"},
    {SIGSEGV, 11, "SIGSEGV"},
    {SIGILL, 4, "SIGILL"},
    {SIGFPE, 8, "SIGFPE"},
};

ClientStackTrace* g_stackTrace = nullptr;

// A stack of its own, so an overflowed stack can still be reported.
alignas(16) char g_signalStack[64 * 1024];


void OnCrashSignal(int signal)
{
    const int number = CrashReportNumber(signal);
    // The lines logged before the crash matter most for its report.
    FlushLogAfterCrash();
    if (g_stackTrace)
        g_stackTrace->WriteReport(number, CrashSignalName(number));
    _exit(number != 0 ? number : signal);
}

void InstallHandlers()
{
    stack_t stack{};
    stack.ss_sp = g_signalStack;
    stack.ss_size = sizeof(g_signalStack);
    sigaltstack(&stack, nullptr);
    for (const CrashSignal& entry : kCrashSignals) {
        struct sigaction action{};
        action.sa_handler = OnCrashSignal;
        action.sa_flags = SA_ONSTACK | SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(entry.signal, &action, nullptr);
    }
}

}  // namespace

int CrashReportNumber(int signal)
{
    for (const CrashSignal& entry : kCrashSignals) {
        if (entry.signal == signal)
            return entry.reportNumber;
    }
    return 0;
}

const char* CrashSignalName(int reportNumber)
{
    for (const CrashSignal& entry : kCrashSignals) {
        if (entry.reportNumber == reportNumber)
            return entry.name;
    }
    return nullptr;
}

ClientStackTrace::ClientStackTrace() : StackWalker(63) {}

void ClientStackTrace::Output(const char* line, size_t length)
{
    // In a crash handler a line that cannot be written has nowhere else to go: each goes where it can.
    (void)WriteAll(STDOUT_FILENO, line, length);
    (void)WriteAll(STDERR_FILENO, line, length);
    if (m_reportFd >= 0)
        (void)WriteAll(m_reportFd, line, length);
}

void ClientStackTrace::WriteReport(int reportNumber, const char* signalName)
{
    m_reportFd = open(kReportFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    SafeLine header;
    header.Text("Caught signal ").Decimal(reportNumber);
    if (signalName)
        header.Text(" (").Text(signalName).Text(")");
    header.Text("\r\nStack trace of crash:\r\n");
    Output(header.Get(), header.Length());
    WalkStack();
    if (m_reportFd >= 0)
        close(m_reportFd);
    m_reportFd = -1;
}

ClientStackTrace* GetClientStackTrace()
{
    if (g_stackTrace)
        return g_stackTrace;
    g_stackTrace = new ClientStackTrace;
    InstallHandlers();
    return g_stackTrace;
}
