// How the library runs on the host's system: the settings of its threads, its HTTP settings (proxy, reply
// limits) and where it finds the services. The host hands it to configureSdk with its game configuration.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/configs/ServicesConfig.h>
#include <corservices/core/http/HttpConfig.h>
#include <corservices/core/threads/ThreadingConfig.h>

namespace corservices {

struct CORSERVICES_API SystemConfig {
    SystemConfig(const ThreadingConfig& threadingConfig = ThreadingConfig(),
                 const HttpConfig& httpConfig = HttpConfig(),
                 const ServicesConfig& servicesConfig = ServicesConfig())
        : m_threadingConfig(threadingConfig), m_httpConfig(httpConfig), m_servicesConfig(servicesConfig)
    {
    }

    ThreadingConfig m_threadingConfig;
    HttpConfig m_httpConfig;
    ServicesConfig m_servicesConfig;
};

}  // namespace corservices
