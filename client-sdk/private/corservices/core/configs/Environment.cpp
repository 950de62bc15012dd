// Environment names and host-name prefixes.
#include <corservices/core/configs/Environment.h>

#include "corservices/core/log/LogStatement.h"

namespace corservices {

namespace {

struct EnvironmentRow {
    // Null where the environment has no name; getString then falls back to "prod".
    const char* name;
    const char* urlPrefix;
};

// By value; preflight has a prefix but no name.
constexpr EnvironmentRow kEnvironments[] = {
    {"automatic", ""},  {"automatic-cn", "cn-"}, {"dev", "dev-"},       {"uat", "uat-"},
    {"cert", "cert-"},  {"cert2", "cert2-"},     {"prod", ""},          {"lt", "lt-"},
    {"dev-cn", "dev-cn-"}, {"uat-cn", "uat-cn-"}, {"cert-cn", "cert-cn-"}, {"cert2-cn", "cert2-cn-"},
    {"prod-cn", "cn-"}, {"lt-cn", "lt-cn-"},     {nullptr, "preflight-"},
};
constexpr unsigned kCount = sizeof(kEnvironments) / sizeof(kEnvironments[0]);
// Rows are found by enum value, so a new environment needs its row at the matching position. This
// catches a wrong number of rows, not a wrong order.
static_assert(kCount == Environment::Preflight + 1, "one row per environment");

// Only logs; each caller supplies the prod fallback itself.
void logNotManaged(Environment::Enum environment)
{
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Core,
                    "Environment value '" << static_cast<unsigned>(environment)
                                          << "' is not managed. Using prod by default");
}

}  // namespace

// While true, withForcedPlainHttp turns "https" into "http" for hosts on this machine. A plain
// bool without synchronisation, so set it before other threads build URLs.
bool Environment::s_forceNonSecure = false;
bool g_forcePreflightURL[5] = {false, false, false, false, false};

// Preflight is in range but has a null name, so it too is logged and gives "prod", although
// getUrlPrefix gives "preflight-" for it.
String Environment::getString(Enum environment)
{
    if (environment < kCount && kEnvironments[environment].name)
        return String(kEnvironments[environment].name);
    logNotManaged(environment);
    return String("prod");
}

String Environment::getUrlPrefix(Enum environment)
{
    return String(getUrlPrefix2(environment));
}

// The pointer is to a string literal and stays valid for the whole run. The fallback "" is the
// same prefix as that of prod.
const char* Environment::getUrlPrefix2(Enum environment)
{
    if (environment < kCount)
        return kEnvironments[environment].urlPrefix;
    logNotManaged(environment);
    return "";
}

}  // namespace corservices
