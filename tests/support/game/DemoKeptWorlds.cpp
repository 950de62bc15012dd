// The demo's kept worlds; see DemoKeptWorlds.h.
#include "tests/support/game/DemoKeptWorlds.h"

#include "tests/support/game/DemoWorld.h"

namespace testsupport {

DemoKeptWorlds::Kept& DemoKeptWorlds::Get(const std::string& name)
{
    auto kept = m_worlds.find(name);
    if (kept == m_worlds.end())
        kept = m_worlds.emplace(name, Kept{NewDemoWorld(name), {}}).first;
    return kept->second;
}

}  // namespace testsupport
