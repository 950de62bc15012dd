// The host's registration of the system-check callback.
#include <corservices/core/errors/AssertionHelper.h>

#include "corservices/core/errors/SystemChecker.h"

namespace corservices {

void AssertionHelper::registerCallback(SystemCheckCallback callback)
{
    SystemChecker::RegisterSystemCheckCallBack(callback);
}

void AssertionHelper::unregisterCallback()
{
    SystemChecker::UnregisterSystemCheckCallBack();
}

}  // namespace corservices
