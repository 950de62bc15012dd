// Where the library finds the services, for a host that runs against a deployment of its own (a test or staging
// server) rather than the built-in one. Empty fields keep the built-in deployment.
//
// The host names a host and optional port ("staging.example.com" or "localhost:8443"): the services are then
// reached at https://{environment prefix}<host>/<version> and the mobile game-configuration service at
// https://<host>/profile/, their certificate is checked against `m_caFile` (PEM; empty: the system's authorities)
// and the host name, and the built-in certificate pins are not used. The session's credentials go only to that
// host and the names below it.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>

namespace corservices {

struct CORSERVICES_API ServicesConfig {
    ServicesConfig() = default;
    ServicesConfig(const String& servicesHost, const String& caFile) : m_servicesHost(servicesHost), m_caFile(caFile)
    {
    }

    String m_servicesHost;
    String m_caFile;
};

}  // namespace corservices
