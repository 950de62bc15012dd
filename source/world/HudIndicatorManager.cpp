// The tutorial arrows by name.
#include "world/HudIndicatorManager.h"

#include "engine/core/Log.h"
#include "engine/renderer/SurfaceAnim.h"
#include "world/WorldSheetFiles.h"

void HudIndicatorManager::LoadArrowSurface()
{
    m_pArrowSurface = LoadWorldSheet("interface/tutorial/tut_arrow.hxtex");
    if (m_pArrowSurface)
        m_pArrowSurface->SetupAnimBySize(128, 128);
}

void HudIndicatorManager::AddIndicator(const std::string& name, int32_t angle, bool, int32_t targetType,
                                       Variant& target)
{
    if (!m_pArrowSurface)
        LoadArrowSurface();
    if (!m_pArrowSurface)
        return;
    if (m_indicators.size() >= kMaxIndicators && m_indicators.count(name) == 0) {
        LogMessage("Tutorial arrow %s refused: %zu arrows are shown already", ServerTextForLog(name).c_str(),
                   kMaxIndicators);
        return;
    }
    m_indicators[name] =
        std::make_unique<HudIndicatorObject>(CreateHudIndicatorTarget(targetType, target), m_pArrowSurface, angle);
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

HudIndicatorObject* HudIndicatorManager::FindIndicator(const std::string& name)
{
    auto found = m_indicators.find(name);
    return found == m_indicators.end() ? nullptr : found->second.get();
}
