// The saved-size mode.
#include "engine/renderer/SavedVideoMode.h"

#include "engine/core/VariantDB.h"
#include "engine/core/VariantSignal.h"

// Follows two settings by signal: a change to either re-reads both, so width and height are
// refreshed together, with 0 for a missing one. With null settings nothing is connected, so the
// handler never runs and its pointer is not used.
SavedVideoMode::SavedVideoMode(VariantDB* settings)
    : VideoMode("SavedVideoMode", 0, 0, 0.0f, 0, 0), m_settings(settings)
{
    if (!settings)
        return;
    const auto slot = [this](Variant* changed) { OnSettingChanged(changed); };
    m_widthConnection = VariantSignalConnect(*settings->GetVar("screenX")->GetChangedSignal(), slot);
    m_heightConnection = VariantSignalConnect(*settings->GetVar("screenY")->GetChangedSignal(), slot);
}

void SavedVideoMode::OnSettingChanged(Variant*)
{
    width = m_settings->GetVarWithDefault("screenX", VariantFromUint32(0))->GetUint32();
    height = m_settings->GetVarWithDefault("screenY", VariantFromUint32(0))->GetUint32();
}
