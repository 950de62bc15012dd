// The game as legacy particle tests see it: avatars, tiles, items and the camera a test sets up,
// and every note sound, avatar state and background flash the particles ask for, in order.
#pragma once

#include "source/particles/ParticleWorld.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct RecordedNote {
    // Copied into the record, so recording a note allocates nothing.
    char file[48];
    float volume;
};

struct RecordedAvatarState {
    int32_t netId;
    ParticleAvatarState state;
};

class TestParticleWorld final : public IParticleWorld {
public:
    bool FindAvatar(int32_t netId, ParticleAvatarView& out) const override;
    bool FindAvatarAtPoint(CL_Vec2<float> point, ParticleAvatarView& out) const override;
    void StartAvatarState(int32_t netId, ParticleAvatarState state) override { m_states.push_back({netId, state}); }
    int32_t GetLocalPlayerNetID() const override { return m_localPlayer; }
    bool GetItemColors(int32_t itemId, uint32_t& first, uint32_t& second) const override;
    int32_t GetMusicNoteIndex(int32_t row, int32_t accidental, bool drum) const override
    {
        return MusicNoteIndexForRow(row, accidental, drum);
    }
    void PlayNoteSound(const char* file, float volume) override;
    ParticleTileView GetTileAtPixel(CL_Vec2<float> point) const override
    {
        return m_tileAt ? m_tileAt(point) : ParticleTileView{};
    }
    CL_Vec2<float> GetWorldSizeInTiles() const override { return m_worldTiles; }
    CL_Vec2<float> GetScreenSize() const override { return m_screen; }
    CL_Vec2<float> GetCameraZoom() const override { return m_zoom; }
    CL_Vec2<float> WorldToScreen(CL_Vec2<float> world) const override
    {
        return {world.x * m_zoom.x, world.y * m_zoom.y};
    }
    float GetGraphicDetail() const override { return m_graphicDetail; }
    void SetBackgroundExplosion(float value) override { m_explosions.push_back(value); }
    // The test's own sheets first, then the game's loaders (the running application's files).
    SurfaceAnim* GetNamedSheet(const char* fileName) override;
    SurfaceAnim* GetIconSheet(const char* fileName, int32_t w, int32_t h, bool bySize) override;
    SurfaceAnim* GetItemSurface(int32_t itemId, bool icon) override;
    int32_t GetHandItem(int32_t netId) const override;
    bool GetItemView(int32_t itemId, bool orFallback, ParticleItemView& out) const override;
    uint32_t GetRainbowColor(int32_t speed) const override { return m_rainbowColor + static_cast<uint32_t>(speed); }

    // Avatars by net id; the rectangle (pos, size) is what a point test hits.
    std::map<int32_t, ParticleAvatarView> m_avatars;
    int32_t m_localPlayer = -1;
    std::map<int32_t, std::pair<uint32_t, uint32_t>> m_itemColors;
    std::function<ParticleTileView(CL_Vec2<float>)> m_tileAt;
    CL_Vec2<float> m_worldTiles{100.0f, 60.0f};
    CL_Vec2<float> m_screen{800.0f, 600.0f};
    CL_Vec2<float> m_zoom{1.0f, 1.0f};
    float m_graphicDetail = 1.0f;
    // Sheets by file name; an entry holding null stands for a file that cannot be loaded.
    std::map<std::string, SurfaceAnim*, std::less<>> m_sheets;
    // Item textures by item id, icon textures under the negated id.
    std::map<int32_t, SurfaceAnim*> m_itemSurfaces;
    std::map<int32_t, int32_t> m_handItems;
    // Item records by id; the fallback record is the one under m_fallbackItem (0: none).
    std::map<int32_t, ParticleItemView> m_items;
    int32_t m_fallbackItem = 0;
    // The rainbow colour: this word plus the speed asked for, so a test sees which speed was used.
    uint32_t m_rainbowColor = 0x11223300u;

    std::vector<RecordedNote> m_notes;
    std::vector<RecordedAvatarState> m_states;
    std::vector<float> m_explosions;
};

}  // namespace testsupport
