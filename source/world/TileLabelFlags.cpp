// Flag pictures by label, loaded once.
#include "world/TileLabelFlags.h"

#include "engine/core/Log.h"
#include "engine/renderer/Surface.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/FileNameUtils.h"
#include "world/WorldSheetFiles.h"

// Answers a repeat of the last label from one cached pointer, a null result included. Any other
// label goes through the missing set, the name check and the sheet loader, in that order, so a
// label known to be missing costs one lookup.
SurfaceAnim* TileLabelFlags::Get(const std::string& label)
{
    if (m_bLoaded && label == m_label)
        return m_pSurface;
    m_label = label;
    m_pSurface = nullptr;
    m_bLoaded = true;
    if (m_missing.count(label) != 0)
        return nullptr;
    // Emptying the whole set bounds its growth; a forgotten label is simply tried once more.
    if (m_missing.size() >= kMaxMissing)
        m_missing.clear();
    if (!IsSafeRelativePath(label) || label.find('/') != std::string::npos) {
        LogMessage("Flag label refused: it is not a plain file name");
        m_missing.insert(label);
        return nullptr;
    }
    m_pSurface = LoadWorldSheet("interface/flags/" + label + ".hxtex");
    if (m_pSurface)
        m_pSurface->SetSmoothing(false);
    else
        m_missing.insert(label);
    return m_pSurface;
}
