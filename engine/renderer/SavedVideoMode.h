// The mode sized by the saved settings "screenX" and "screenY": 0 x 0 until either changes, then
// whatever they hold. The engine never writes the two settings; loading "save.dat" sets them.
#pragma once

#include "engine/renderer/VideoMode.h"

#include <boost/signals2/connection.hpp>

class Variant;
class VariantDB;

struct SavedVideoMode final : VideoMode {
    // Connects to the two settings of `settings` (none when null); reads nothing yet.
    explicit SavedVideoMode(VariantDB* settings);

private:
    void OnSettingChanged(Variant*);

    VariantDB* m_settings;
    boost::signals2::scoped_connection m_widthConnection;
    boost::signals2::scoped_connection m_heightConnection;
};
