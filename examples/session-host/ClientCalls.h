// One call of each client of the library, as a game makes them once its session is created, each outcome
// printed: what the call gave, or its failure as the library gives it.
#pragma once

#include <corservices/Facade.h>

#include <string>

namespace example {

// `servicesAddress` ("host[:port]") also serves the game's own message of the day, which the host asks for with
// the session's HTTP client. Returns how many calls failed.
int callEachClient(corservices::Facade& facade, const std::string& servicesAddress);

}  // namespace example
