// The item locator's state; its search and drawing are the world renderer's (ItemLocatorUpdate.cpp).
#include "world/ItemLocator.h"

#include "world/WorldClock.h"

void ItemLocator::Init()
{
    *this = ItemLocator{};
}

void ItemLocator::Start(bool active)
{
    m_bActive = active;
    m_deadline = GetWorldTick() + static_cast<uint32_t>(m_durationMs);
    m_pTargetTile = nullptr;
    m_bHasObject = false;
    m_objectId = 0;
}

void ItemLocator::SetTarget(int32_t id)
{
    m_objectId = id;
    m_bHasObject = id != 0;
}
