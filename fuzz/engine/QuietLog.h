// For fuzz targets: headless system services whose save folder cannot hold files, so the log
// lines that malformed inputs cause stay in memory instead of growing a log file on the machine.
#pragma once

#include "platform/system/HeadlessSystem.h"

inline void InstallQuietLog()
{
    // "/dev/null" is not a folder, so "log.txt" inside it never opens.
    static platform::HeadlessSystem system("/dev/null");
}
