// The handle on an HTTP engine's settings: copies share one record, and a default-made handle makes a new record
// with the default settings.
#pragma once

#include "corservices/core/http/HttpEngineConfig.h"

#include <corservices/core/memory/SmartPtr.h>

namespace corservices {

class HttpEngineConfigHandle {
public:
    HttpEngineConfigHandle();
    explicit HttpEngineConfigHandle(const SmartPtr<HttpEngineConfig>& config);

    const HttpProxyConfig& getProxyConfig() const { return m_config->m_httpConfig.m_proxyConfig; }
    // Set: no proxy at all, neither the configured one nor one named by the environment.
    bool isProxyIgnored() const { return m_config->m_httpConfig.m_proxyIgnored; }
    const HttpEngineConfig& getConfig() const { return *m_config; }

private:
    SmartPtr<HttpEngineConfig> m_config;
};

}  // namespace corservices
