// The demo players' kept ownings; see DemoOwnings.h.
#include "tests/support/game/DemoOwnings.h"

namespace testsupport {

std::shared_ptr<DemoOwnings> DemoKeptOwnings::Of(const std::string& name)
{
    if (const auto kept = m_players.find(name); kept != m_players.end())
        return kept->second;
    auto owned = std::make_shared<DemoOwnings>();
    if (m_players.size() < kMostPlayers)
        m_players.emplace(name, owned);
    return owned;
}

}  // namespace testsupport
