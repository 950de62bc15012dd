// Address texts through dladdr and __cxa_demangle, frames through backtrace.
#include "corservices/core/debug/StackSymbols.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <ucontext.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace corservices::StackSymbols {

namespace {

// The last component of a module's path: "libc.so.6" for "/lib/x86_64-linux-gnu/libc.so.6".
const char* moduleFileName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

std::uint32_t low32(std::uint64_t address)
{
    return static_cast<std::uint32_t>(address);
}

}  // namespace

void initialiseSymbols()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        void* frame = nullptr;
        backtrace(&frame, 1);
    });
}

String getLocationText(std::uint64_t address)
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(address), &info) != 0 && info.dli_fname != nullptr) {
        const char* module = moduleFileName(info.dli_fname);
        if (*module != '\0' && std::strcmp(module, "?") != 0)
            return String::formatText("%s!0x%08X", module, low32(address));
    }
    return String::formatText("0x%08X", low32(address));
}

String getSymbolName(std::uint64_t address)
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(address), &info) == 0 || info.dli_sname == nullptr)
        return String("?");
    // The demangler hands back memory of the C runtime's own heap; it goes straight back there.
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    const String name(status == 0 && demangled != nullptr ? demangled : info.dli_sname);
    std::free(demangled);
    return name;
}

std::uint64_t getProgramCounter(const void* context)
{
    const auto* machine = &static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    return static_cast<std::uint64_t>(machine->gregs[REG_RIP]);
#elif defined(__aarch64__)
    return machine->pc;
#else
    (void)machine;
    return 0;
#endif
}

std::uint32_t captureFrames(std::uint64_t* frames, std::uint32_t capacity)
{
    constexpr std::uint32_t kMaxCapture = 256;
    void* captured[kMaxCapture];
    const int count = backtrace(captured, static_cast<int>(capacity < kMaxCapture ? capacity : kMaxCapture));
    for (int i = 0; i < count; ++i)
        frames[i] = reinterpret_cast<std::uint64_t>(captured[i]);
    return count > 0 ? static_cast<std::uint32_t>(count) : 0;
}

}  // namespace corservices::StackSymbols
