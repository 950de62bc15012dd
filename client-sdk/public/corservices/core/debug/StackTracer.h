// The library's crash helper, exported for the host: it turns code addresses into readable locations and writes
// the call stack of a crashing thread to the log. One instance exists per process, built when the library is
// loaded; the library itself calls none of its operations. It works through the dynamic loader's symbol tables
// and the unwinder, and writes no dump file.
#pragma once

#include <corservices/Export.h>

namespace corservices {

class String;
class StringStream;

class CORSERVICES_API StackTracer {
public:
    // A second tracer fails the check "s_instance == NULL" and then takes over the instance pointer.
    StackTracer();
    // Clears the instance pointer, whichever tracer it pointed to.
    ~StackTracer();
    StackTracer(const StackTracer&) = delete;
    // Nothing to copy.
    StackTracer& operator=(const StackTracer&) { return *this; }

    static StackTracer* getInstance();

    // For each of the `count` addresses in order: `prefix`, the address's location text and a line break.
    void getStackInfo(StringStream& out, unsigned int* addresses, unsigned int count, const String& prefix);

    // Logs the call stack of a crash in `threadName`: an Always heading, then one Error line per frame with the
    // frame's location text, ": " and its symbol name. `context` is the ucontext_t that a signal handler installed
    // with SA_SIGINFO receives, whose program counter is written first; null traces from the caller.
    void traceException(const char* threadName, void* context);

    // Null until the library's instance is built and again once a tracer is destroyed.
    static StackTracer* s_instance;
};

}  // namespace corservices
