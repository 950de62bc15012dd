/*
 * Answers the particles' questions about the game from maps the test fills, and records their note
 * sounds. Lookups that return bool leave their outputs untouched on a miss. Sheets the test has
 * not named come from the game's own loaders.
 */
#include "tests/support/game/particles/TestParticleWorld.h"

#include <cstdio>
#include <string_view>

namespace testsupport {

void TestParticleWorld::PlayNoteSound(const char* file, float volume)
{
    RecordedNote note{};
    // Names longer than 47 characters are cut to fit the buffer with its terminator.
    std::snprintf(note.file, sizeof note.file, "%s", file);
    note.volume = volume;
    m_notes.push_back(note);
}

bool TestParticleWorld::FindAvatar(int32_t netId, ParticleAvatarView& out) const
{
    const auto found = m_avatars.find(netId);
    if (found == m_avatars.end())
        return false;
    out = found->second;
    return true;
}

bool TestParticleWorld::FindAvatarAtPoint(CL_Vec2<float> point, ParticleAvatarView& out) const
{
    // The map is walked in ascending net id, so the lowest id wins where avatars overlap.
    for (const auto& [netId, avatar] : m_avatars) {
        // The left and top edges count as hits, the right and bottom do not: an avatar at x 100
        // with width 20 is hit at 100 but not at 120.
        if (point.x >= avatar.pos.x && point.x < avatar.pos.x + avatar.size.x && point.y >= avatar.pos.y &&
            point.y < avatar.pos.y + avatar.size.y) {
            out = avatar;
            return true;
        }
    }
    return false;
}

bool TestParticleWorld::GetItemColors(int32_t itemId, uint32_t& first, uint32_t& second) const
{
    const auto found = m_itemColors.find(itemId);
    if (found == m_itemColors.end())
        return false;
    first = found->second.first;
    second = found->second.second;
    return true;
}

SurfaceAnim* TestParticleWorld::GetNamedSheet(const char* fileName)
{
    const auto found = m_sheets.find(std::string_view(fileName));
    // Testing for the entry rather than its pointer lets a null entry come back as null instead of
    // reaching the game's loader.
    return found != m_sheets.end() ? found->second : GetGameParticleWorld().GetNamedSheet(fileName);
}

SurfaceAnim* TestParticleWorld::GetIconSheet(const char* fileName, int32_t w, int32_t h, bool bySize)
{
    const auto found = m_sheets.find(std::string_view(fileName));
    // A sheet from the test ignores the requested size.
    return found != m_sheets.end() ? found->second : GetGameParticleWorld().GetIconSheet(fileName, w, h, bySize);
}

SurfaceAnim* TestParticleWorld::GetItemSurface(int32_t itemId, bool icon)
{
    // Item 5's icon is looked up under -5 and its picture under 5, so setting one does not supply
    // the other.
    const auto found = m_itemSurfaces.find(icon ? -itemId : itemId);
    return found != m_itemSurfaces.end() ? found->second : nullptr;
}

int32_t TestParticleWorld::GetHandItem(int32_t netId) const
{
    const auto found = m_handItems.find(netId);
    return found != m_handItems.end() ? found->second : 0;
}

bool TestParticleWorld::GetItemView(int32_t itemId, bool orFallback, ParticleItemView& out) const
{
    auto found = m_items.find(itemId);
    // The fallback is tried just once, and it too can miss when no record is stored under that id.
    if (found == m_items.end() && orFallback)
        found = m_items.find(m_fallbackItem);
    if (found == m_items.end())
        return false;
    out = found->second;
    return true;
}

}  // namespace testsupport
