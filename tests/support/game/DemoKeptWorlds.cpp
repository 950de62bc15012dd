// The demo's kept worlds; see DemoKeptWorlds.h.
#include "tests/support/game/DemoKeptWorlds.h"

#include "tests/support/game/DemoWorld.h"

#include <algorithm>
#include <iterator>

namespace testsupport {

DemoKeptWorlds::Kept& DemoKeptWorlds::Get(const std::string& name)
{
    // A map's references survive other insertions, so a returned world stays valid until it is
    // itself forgotten.
    auto kept = m_worlds.find(name);
    if (kept != m_worlds.end())
        return kept->second;
    if (m_worlds.size() >= kMostWorlds) {
        // The map is sorted by name, so the first name in that order that isn't the demo's own
        // goes, not the oldest world.
        const auto forgotten = std::find_if(m_worlds.begin(), m_worlds.end(), [](const auto& world) {
            return std::find(std::begin(kDemoWorldNames), std::end(kDemoWorldNames), world.first) ==
                   std::end(kDemoWorldNames);
        });
        if (forgotten != m_worlds.end())
            m_worlds.erase(forgotten);
    }
    return m_worlds.emplace(name, Kept{NewDemoWorld(name), {}}).first->second;
}

bool DemoKeptWorlds::Has(const std::string& name) const
{
    // The demo's own names count even before Get has made their worlds; asking makes none.
    return m_worlds.count(name) != 0 ||
           std::find(std::begin(kDemoWorldNames), std::end(kDemoWorldNames), name) != std::end(kDemoWorldNames);
}

}  // namespace testsupport
