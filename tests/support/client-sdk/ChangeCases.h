// The changes a host asks of the club, friend, population and user services, each with every view on its list of
// what it may change, as a host with a signed-in facade asks and reads them at the services test server, with the
// stand-in service's answers before and after each change, and what the notification service tells the session when
// another client makes it. The look-after-change tables and the change interleavings share them, and the
// configuration they need.
#pragma once

#include "tests/support/client-sdk/LookAfterChange.h"
#include "tests/support/client-sdk/ServicesTestServer.h"

#include <corservices/Facade.h>

#include <string>
#include <vector>

namespace corservices {
class FacadeInternal;
}

namespace cstest {

// Where the configuration puts the club's progression panel.
inline constexpr const char* kChangeCasesPanelPath = "/panel";

// Whether the library tries a request again itself: twice, 100 ms after a server error or a try broken off (a
// request safe to repeat, or one that never reached the service), or never, so that such a change ends at once.
enum class LibraryRetries { Off, On };

// The club (with its progressions and panel), friends, populations and users at `services`, with the populations'
// automatic switches on and the notification connection on (a NotificationService at `services` serves it), and
// the library's own retries as `retries` says. A try times out after the fixture's httpTimeoutMs.
ConfigurationFixture changeCasesConfiguration(const ServicesTestServer& services, LibraryRetries retries);
// Every cache of `facade`'s session, as the cache manager's pass empties them.
void forgetEveryCache(corservices::FacadeInternal& facade);

// Each change's row of `facade`, signed in with `session`, which must outlive the rows.
std::vector<ServiceChangeCase> clubChangeCases(corservices::Facade& facade, const SessionFixture& session);
std::vector<ServiceChangeCase> friendPopulationAndUserChangeCases(corservices::Facade& facade,
                                                                  const SessionFixture& session);

// The space's one reward, owned or not, whose required actions are accomplished or not.
std::string clubRewardsAnswer(bool owned, bool accomplished = false);
// The space's progression items: a unit action "u1", an XP action "x1" and a condition "c1", each completed or not.
std::string clubProgressionsAnswer(bool completed);
std::string yesNo(bool value);

}  // namespace cstest
