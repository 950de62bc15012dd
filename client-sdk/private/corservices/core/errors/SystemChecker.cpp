// The registered system-check callback. One pointer for the whole library, read at every check that reaches the
// system check; atomic, since hosts register it while other threads may fail checks.
#include "corservices/core/errors/SystemChecker.h"

#include "corservices/core/errors/SystemCheckFunctor.h"

#include <atomic>

namespace corservices::SystemChecker {

namespace {

std::atomic<SystemCheckCallback> s_callback{nullptr};

}  // namespace

void RegisterSystemCheckCallBack(SystemCheckCallback callback)
{
    s_callback.store(callback);
}

void UnregisterSystemCheckCallBack()
{
    s_callback.store(nullptr);
}

SystemCheckCallback getRegisteredSystemCheckCallBack()
{
    return s_callback.load();
}

void assessExpression(const char* expression, const char* file, unsigned int line)
{
    const SystemCheckFunctor check(s_callback.load(), expression, file, line);
    check();
}

}  // namespace corservices::SystemChecker
