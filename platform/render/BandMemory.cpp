// Comparing a band's drawing with the last, and keeping and putting back its pixels.
#include "platform/render/BandMemory.h"

#include <algorithm>
#include <cstring>

namespace platform::render {

namespace {

// Calls row(y, width, kept pixels, kept stencil values) for each row of the band, with that row's
// place in the kept copies (sized for the band here).
template <class Row>
void ForEachRow(const PixelRect& band, std::vector<uint8_t>& pixels, std::vector<uint8_t>& stencil, Row row)
{
    const size_t width = size_t(band.x1 - band.x0);
    pixels.resize(width * size_t(band.y1 - band.y0) * 4);
    stencil.resize(width * size_t(band.y1 - band.y0));
    for (int32_t y = band.y0; y < band.y1; ++y) {
        const size_t at = size_t(y - band.y0) * width;
        row(y, width, pixels.data() + at * 4, stencil.data() + at);
    }
}

}  // namespace

BandMemory::Plan BandMemory::Begin(Framebuffer& picture, const PixelRect& band)
{
    const size_t count = m_hashes.size();
    const size_t limit = std::min(count, m_last.size());
    size_t same = 0;
    while (same < limit && m_hashes[same] == m_last[same])
        ++same;
    if (m_held && same == count && count == m_last.size())
        return {count, 0};
    size_t first = 0;
    if (m_kept > 0 && m_kept <= count && m_hashes[m_kept - 1] == m_keptHash) {
        ForEachRow(band, m_pixels, m_stencil, [&](int32_t y, size_t width, const uint8_t* pixels, const uint8_t* stencil) {
            std::memcpy(picture.PixelAt(band.x0, y), pixels, width * 4);
            std::memcpy(picture.StencilAt(band.x0, y), stencil, width);
        });
        first = m_kept;
    } else {
        m_kept = 0;
    }
    // The primitives that stayed as they were since the last drawing are kept, when they are more
    // than those kept already and more than the clear.
    return {first, same > m_kept && same >= 2 ? same : 0};
}

void BandMemory::Keep(const Framebuffer& picture, const PixelRect& band, size_t count)
{
    ForEachRow(band, m_pixels, m_stencil, [&](int32_t y, size_t width, uint8_t* pixels, uint8_t* stencil) {
        std::memcpy(pixels, picture.PixelAt(band.x0, y), width * 4);
        std::memcpy(stencil, picture.StencilAt(band.x0, y), width);
    });
    m_kept = count;
    m_keptHash = m_hashes[count - 1];
}

void BandMemory::Drawn()
{
    m_last.swap(m_hashes);
    m_held = true;
}

void BandMemory::Forget()
{
    m_last.clear();
    m_held = false;
    m_kept = 0;
}

}  // namespace platform::render
