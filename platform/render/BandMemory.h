// What the tiled renderer keeps of one band of the picture from frame to frame, so that the layers
// at the bottom of a band that do not change between frames are drawn once and their pixels reused:
// a hash of the band's primitives as last drawn (each taking in those before it), whether the
// picture still holds what they drew, and a copy of the band's pixels and stencil values after the
// first of them that stayed the same from one frame to the next. Only a band whose drawing starts
// with a clear of all of it is kept: what it shows then follows from its primitives alone.
#pragma once

#include "platform/render/Framebuffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::render {

class BandMemory {
public:
    // What to draw of the band: its primitives from `first` on (none when the picture holds the
    // band already), and how many of them to keep the band's pixels after (0: none).
    struct Plan {
        size_t first;
        size_t keepAfter;
    };

    // Where the hashes of this drawing's primitives go, in order, before Begin.
    std::vector<uint64_t>& Hashes() { return m_hashes; }
    // The plan for the primitives Hashes() holds; the band's kept pixels are put back into the
    // picture when the plan starts after them.
    Plan Begin(Framebuffer& picture, const PixelRect& band);
    // Keeps the band's pixels as they are after the first `count` primitives.
    void Keep(const Framebuffer& picture, const PixelRect& band, size_t count);
    // The band is drawn as planned: the picture holds what its primitives draw.
    void Drawn();
    // The band was drawn over by primitives it does not know (a drawing that does not start with
    // the clear); what it kept of earlier drawings stays.
    void DrawnOver() { m_held = false; }
    // Forgets everything (a new picture).
    void Forget();

private:
    std::vector<uint64_t> m_hashes;
    std::vector<uint64_t> m_last;
    bool m_held = false;
    // The pixels and stencil values after the first m_kept primitives, whose hash was m_keptHash.
    size_t m_kept = 0;
    uint64_t m_keptHash = 0;
    std::vector<uint8_t> m_pixels;
    std::vector<uint8_t> m_stencil;
};

}  // namespace platform::render
