// Fuzzes the bitmap font reader with whole font files, as they may arrive from a download, and the
// text layout over whatever tables it accepts: nothing is read past the data, an accepted file's
// tables fit inside it, and measuring and wrapping end for any metrics and any width, however
// narrow. The bytes after the tables (the texture's place) double as the text laid out.
#include "QuietLog.h"

#include "engine/renderer/HXFontFile.h"
#include "engine/renderer/HXFontLayout.h"
#include "engine/renderer/TextConversion.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

constexpr size_t kMaxTextLength = 256;
constexpr float kWidths[] = {-1.0f, 0.0f, 0.5f, 1.0f, 40.0f, 1000.0f};

void LayOut(const HXFontLayout& layout, const std::string& text)
{
    const std::u16string units = UTF8ToWide(text);
    layout.Measure(units, 1.0f);
    for (const float width : kWidths) {
        if (layout.GetCharIndexAtWidth(width, text, 1.0f) > text.size())
            std::abort();

        std::string boxed;
        int lines = 0;
        if (layout.WrapTextToBox(&boxed, {width, 200.0f}, text, &lines, 1.0f) > text.size())
            std::abort();

        size_t cursor = 0;
        float widest = 0.0f;
        while (cursor < units.size()) {
            const size_t before = cursor;
            layout.GetNextWrappedLine({width, 0.0f}, units, &cursor, 1.0f, &widest);
            if (cursor <= before || cursor > units.size())
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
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

    const size_t textLength = std::min(kMaxTextLength, size - file.textureOffset);
    const std::string text(reinterpret_cast<const char*>(data + file.textureOffset), textLength);
    HXFontLayout layout;
    layout.SetTables(std::move(file));
    LayOut(layout, text);
    return 0;
}
