/*
 * Gives each render record a number of its own and asks the world's particle manager to stop the
 * emitters whose owner carries that number. Default construction and copying draw a fresh number,
 * while moving hands the existing one over. Number 0 marks a record that was moved from, and both
 * stop methods do nothing for it.
 */
#include "avatar/WornItemEmitters.h"

#include "avatar/AvatarRenderObject.h"
#include "source/particles/ParticleManager.h"

#include <algorithm>
#include <utility>

namespace {

// Wearer ids are never reused while the game runs, so an emitter outlives no mix-up of wearers.
uint32_t g_lastWearer = 0;

// Increments first, so the first id is 1 and 0 stays free for moved-from records.
uint32_t NewWearer() { return ++g_lastWearer; }

}  // namespace

WornItemEmitters::WornItemEmitters() : m_wearer(NewWearer()) {}

WornItemEmitters::WornItemEmitters(const WornItemEmitters&) : m_wearer(NewWearer()) {}

WornItemEmitters::WornItemEmitters(WornItemEmitters&& other) noexcept : m_wearer(std::exchange(other.m_wearer, 0)) {}

WornItemEmitters& WornItemEmitters::operator=(WornItemEmitters&& other) noexcept
{
    if (this != &other) {
        // Must come before the id is overwritten: afterwards this record could no longer name the
        // emitters it had started.
        StopAll();
        m_wearer = std::exchange(other.m_wearer, 0);
    }
    return *this;
}

WornItemEmitters::~WornItemEmitters() { StopAll(); }

// Null entries in `worn` match no item. An empty list therefore stops all of this wearer's item
// emitters.
void WornItemEmitters::StopAllBut(const std::vector<AvatarRenderObject*>& worn) const
{
    ParticleManager* particles = GetWorldParticleManager();
    if (!particles || m_wearer == 0)
        return;
    const uint32_t wearer = m_wearer;
    particles->StopOwnedEmitters([wearer, &worn](const EmitterOwner& owner) {
        return owner.m_wearer == wearer && owner.m_itemId != kAvatarEffects &&
               std::none_of(worn.begin(), worn.end(), [&owner](const AvatarRenderObject* object) {
                   return object && object->m_itemId == owner.m_itemId;
               });
    });
}

void WornItemEmitters::StopAll() const
{
    ParticleManager* particles = GetWorldParticleManager();
    if (!particles || m_wearer == 0)
        return;
    const uint32_t wearer = m_wearer;
    particles->StopOwnedEmitters([wearer](const EmitterOwner& owner) { return owner.m_wearer == wearer; });
}
