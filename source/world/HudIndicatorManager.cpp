// The tutorial arrows by name.
#include "world/HudIndicatorManager.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/renderer/SurfaceAnim.h"
#include "world/WorldSheetFiles.h"

#include <algorithm>

void HudIndicatorManager::LoadArrowSurface()
{
    m_pArrowSurface = LoadWorldSheet("interface/tutorial/tut_arrow.hxtex");
    if (m_pArrowSurface)
        m_pArrowSurface->SetupAnimBySize(128, 128);
}

// m_indicators and m_placedOrder hold the same names, each once, and every change must keep them
// so. The picture is loaded on the first call and tried again on later calls while loading fails.
void HudIndicatorManager::AddIndicator(const std::string& name, int32_t angle, bool, int32_t targetType,
                                       Variant& target)
{
    if (!m_pArrowSurface)
        LoadArrowSurface();
    if (!m_pArrowSurface)
        return;
    if (m_indicators.count(name) == 0 && m_indicators.size() >= kMaxIndicators) {
        // A copy, because RemoveIndicator erases the deque entry that a reference would point to.
        const std::string oldest = m_placedOrder.front();
        static ServerLogLimiter limiter("Tutorial arrows replaced");
        if (limiter.Allow(uint64_t{0}, GetTick(TIMER_SYSTEM)))
            LogMessage("Tutorial arrow %s takes the place of %s: %zu arrows are shown already",
                       ServerTextForLog(name).c_str(), ServerTextForLog(oldest).c_str(), kMaxIndicators);
        RemoveIndicator(oldest);
    }
    // Removing first moves a name that is placed again to the back of the order, so it counts as
    // the newest.
    RemoveIndicator(name);
    m_indicators[name] =
        std::make_unique<HudIndicatorObject>(CreateHudIndicatorTarget(targetType, target), m_pArrowSurface, angle);
    m_placedOrder.push_back(name);
}

void HudIndicatorManager::RemoveIndicator(const std::string& name)
{
    // A name in the map is also in the order, so the search below finds it; erasing at end() would
    // be undefined.
    if (m_indicators.erase(name) == 0)
        return;
    m_placedOrder.erase(std::find(m_placedOrder.begin(), m_placedOrder.end(), name));
}

void HudIndicatorManager::Clear()
{
    m_indicators.clear();
    m_placedOrder.clear();
}

void HudIndicatorManager::Update()
{
    for (auto& [name, indicator] : m_indicators)
        indicator->Update();
}

void HudIndicatorManager::Render()
{
    for (auto& [name, indicator] : m_indicators)
        indicator->Draw();
}

// The manager keeps ownership: the pointer dies when the arrow is removed, replaced, pushed out or
// cleared.
HudIndicatorObject* HudIndicatorManager::FindIndicator(const std::string& name)
{
    auto found = m_indicators.find(name);
    return found == m_indicators.end() ? nullptr : found->second.get();
}
