// Fuzzes the bitmap font reader with whole font files, as they may arrive from a download: whatever
// the header claims, nothing is read past the data and an accepted file's tables fit inside it.
#include "engine/renderer/HXFontFile.h"
#include "platform/system/HeadlessSystem.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // "/dev/null" is not a folder, so the log lines of refused files never reach a file.
    static platform::HeadlessSystem system("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HXFontFile file;
    if (!file.Read(data, size, "fuzz.hxfont"))
        return 0;
    const size_t tables = file.glyphs.size() * HXFontFile::kGlyphRecordSize + HXFontFile::kHeaderSize;
    if (file.textureOffset > size || tables > file.textureOffset || file.colorStates.empty())
        std::abort();
    if (file.glyphs.size() != static_cast<size_t>(std::max(0, file.endCode - file.firstCode)))
        std::abort();
    return 0;
}
