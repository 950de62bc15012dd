// The web report: a form posted in the background to the game's web service, which the server
// dialogs' player and world reports use. The request runs through an HTTP component on the App's
// root entity, so it outlives the dialog that asked for it, and the component is removed once its
// request has ended. The service's address is the caller's (a setting): https, or plain http only
// to the loopback interface (a test's own server). Game thread only.
#pragma once

#include <map>
#include <string>

class HTTPComponent;
class VariantList;

// The name of the request's HTTP component on the root entity; not "HTTP", which the App's region
// query looks up there as its own.
inline constexpr const char* kWebReportComponentName = "WebReport";

// Posts the fields, in ascending byte order of their names, to `path` under the service's address
// ("https://host[:port]/prefix/"), starting 1,000 ms later on the active timing system. False,
// with a log line, when the address is refused or there is no root entity; whether the request
// itself succeeds is not reported.
[[nodiscard]] bool SendWebReport(const std::string& serviceAddress, const std::string& path,
                   const std::map<std::string, std::string>& fields);

// Adds an HTTP component named `componentName` to the root entity for `path` under the service's
// address ("https://host[:port]/prefix/"), removes it once its request has ended (after its last
// signal, not from inside its own update) and starts it 1,000 ms later on the active timing
// system, so the caller adds its post data and connects its "OnFinish" and "OnError" first. Null
// when the address is refused (logged as `refusedLog` + " <address>: <reason>") or there is no
// root entity.
HTTPComponent* StartRootHttpRequest(const std::string& serviceAddress, const std::string& path,
                                    const char* componentName, const char* refusedLog);

// The request's "OnError": logs the text for the error code (item 1, after the component) as an
// error. The player is not told.
void OnWebReportError(VariantList* list);
