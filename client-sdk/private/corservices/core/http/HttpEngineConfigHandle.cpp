// A handle always holds a record.
#include "corservices/core/http/HttpEngineConfigHandle.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

HttpEngineConfig* makeDefaultConfig()
{
    HttpEngineConfig* config = newObject<HttpEngineConfig>(CORSERVICES_HERE);
    if (!config)
        failOutOfMemory(sizeof(HttpEngineConfig), CORSERVICES_HERE);
    return config;
}

}  // namespace

HttpEngineConfigHandle::HttpEngineConfigHandle() : m_config(makeDefaultConfig()) {}

HttpEngineConfigHandle::HttpEngineConfigHandle(const SmartPtr<HttpEngineConfig>& config) : m_config(config) {}

}  // namespace corservices
