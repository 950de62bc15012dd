// The flag pictures that flag tiles name by their label: "interface/flags/" + label + ".hxtex". The
// label comes from the world's data, so it must be a bare file name; one that would reach another
// folder is refused with a log line. A label whose picture does not load is remembered, so a tile
// naming a missing flag does not open the file again every frame.
#pragma once

#include <set>
#include <string>

class SurfaceAnim;

class TileLabelFlags {
public:
    // How many refused or missing labels are remembered before the list starts again.
    static constexpr size_t kMaxMissing = 256;

    // The picture of `label`, drawn without smoothing; null when refused or missing.
    SurfaceAnim* Get(const std::string& label);

private:
    // The last label asked for and its picture.
    std::string m_label;
    SurfaceAnim* m_pSurface = nullptr;
    bool m_bLoaded = false;
    std::set<std::string> m_missing;
};
