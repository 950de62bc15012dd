#include "tests/support/game/particles/TestParticleWorld.h"

#include <cstdio>

namespace testsupport {

void TestParticleWorld::PlayNoteSound(const char* file, float volume)
{
    RecordedNote note{};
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
    for (const auto& [netId, avatar] : m_avatars) {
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

}  // namespace testsupport
