// The process's stack tracer: its one instance, address texts for the host, and the call-stack log of a crash.
#include <corservices/core/debug/StackTracer.h>

#include "corservices/core/debug/StackSymbols.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/types/String.h>
#include <corservices/core/types/StringStream.h>

#include <cstdint>

namespace corservices {

StackTracer* StackTracer::s_instance = nullptr;

namespace {

// The deepest stack a crash report walks; frames beyond it are left out.
constexpr std::uint32_t kMaxFrames = 128;

// Built while the library loads, destroyed when it unloads.
StackTracer s_tracer;

}  // namespace

StackTracer::StackTracer()
{
    CORSERVICES_CHECK(s_instance == nullptr, "Only one stack tracer may exist.", "s_instance == NULL");
    s_instance = this;
}

StackTracer::~StackTracer()
{
    s_instance = nullptr;
}

StackTracer* StackTracer::getInstance()
{
    return s_instance;
}

void StackTracer::getStackInfo(StringStream& out, unsigned int* addresses, unsigned int count,
                                  const String& prefix)
{
    if (addresses == nullptr)
        return;
    StackSymbols::initialiseSymbols();
    for (unsigned int i = 0; i < count; ++i)
        out << prefix << StackSymbols::getLocationText(addresses[i]) << endl;
}

void StackTracer::traceException(const char* threadName, void* context)
{
    StackSymbols::initialiseSymbols();
    // frames[0] is kept for the crash's own program counter, which leads the report. When the unwinder walked
    // through the signal frame that counter is already among the captured frames, and the frames above it (the
    // signal handler's) are left out.
    std::uint64_t frames[kMaxFrames + 1];
    const std::uint32_t count = StackSymbols::captureFrames(frames + 1, kMaxFrames) + 1;
    std::uint32_t first = 1;
    const std::uint64_t programCounter = context != nullptr ? StackSymbols::getProgramCounter(context) : 0;
    if (programCounter != 0) {
        frames[0] = programCounter;
        first = 0;
        for (std::uint32_t i = 1; i < count && first == 0; ++i) {
            if (frames[i] == programCounter)
                first = i;
        }
    }

    CORSERVICES_LOG(LogLevel::Always, LogCategory::Core,
                    "Call Stack for crash in thread " << (threadName != nullptr ? threadName : ""));
    for (std::uint32_t i = first; i < count; ++i) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Core,
                        StackSymbols::getLocationText(frames[i])
                            << ": " << StackSymbols::getSymbolName(frames[i]));
    }
}

}  // namespace corservices
