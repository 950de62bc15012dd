/*
 * Hands out kept extras newest first, each renewed, and makes one when none remain.
 */
#include "world/TileExtraReserve.h"

#include <utility>

std::unique_ptr<TileExtra> TileExtraReserve::Take()
{
    if (m_kept.empty())
        return std::make_unique<TileExtra>();
    std::unique_ptr<TileExtra> extra = std::move(m_kept.back());
    m_kept.pop_back();
    extra->Renew();
    return extra;
}
