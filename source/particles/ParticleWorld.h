// What legacy particles read and touch of the game around them: avatars by net id or at a point,
// the local player, item colours, the world's tiles and size, the camera's screen, the graphics
// setting, note sounds and the background's flash. The game's own reaches the game logic; tests give
// their own so every rule can run without a session.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

// A networked avatar as the particle rules see it, copied out at the moment of the query.
struct ParticleAvatarView {
    int32_t netId = -1;
    CL_Vec2<float> pos;
    CL_Vec2<float> size;
    // 0 facing right, 1 facing left.
    int32_t facing = 0;
    // The combined body draw offset of its render data.
    CL_Vec2<float> drawOffset;
    // Its current movement speed.
    CL_Vec2<float> velocity;
    // The offset its aim adds to a shot.
    CL_Vec2<float> aimOffset;
    // Where its render data draws it.
    CL_Vec2<float> renderPos;
    bool hasPet = false;
    CL_Vec2<float> petPos;
    CL_Vec2<float> hand;
    // The low byte of the avatar's silhouette word (how strongly copies of it are shaded).
    int32_t silhouetteByte = 0;
    // The avatar's state value (a range of it changes some beams).
    int32_t stateValue = 0;

    CL_Vec2<float> Centre() const { return {pos.x + size.x / 2.0f, pos.y + size.y / 2.0f}; }
    float FacingSign() const { return 1.0f - 2.0f * static_cast<float>(facing); }
};

// What a touching cloud starts on an avatar.
enum class ParticleAvatarState : uint8_t { kTimedState1, kTimedState3, kAnimState10 };

struct ParticleTileView {
    bool exists = false;
    uint32_t flags = 0;
    // Solid for a player walking in the current world.
    bool solid = false;
};

// An item record as the bursts read it.
struct ParticleItemView {
    int32_t id = 0;
    CL_Vec2<int> textureCell;  // its cell in its own texture
    CL_Vec2<int> iconCell;  // its cell in its icon texture
    int32_t visualEffect = 0;
    bool hasNextRecord = false;
    uint32_t nextOverlayColor = 0;  // the overlay colour of the record of id + 1
};

class SurfaceAnim;

class IParticleWorld {
public:
    virtual ~IParticleWorld() = default;

    virtual bool FindAvatar(int32_t netId, ParticleAvatarView& out) const = 0;
    // The first avatar not marked removed whose rectangle holds the point.
    virtual bool FindAvatarAtPoint(CL_Vec2<float> point, ParticleAvatarView& out) const = 0;
    virtual void StartAvatarState(int32_t netId, ParticleAvatarState state) = 0;
    // -1 while there is no local player.
    virtual int32_t GetLocalPlayerNetID() const = 0;
    // The item's two colour words; false for an unknown item.
    virtual bool GetItemColors(int32_t itemId, uint32_t& first, uint32_t& second) const = 0;
    // The note 0..25 of a music row, or the drum degree 0..6.
    virtual int32_t GetMusicNoteIndex(int32_t row, int32_t accidental, bool drum) const = 0;
    // `file` is a name the particle code builds; the target copies it if it keeps it.
    virtual void PlayNoteSound(const char* file, float volume) = 0;
    virtual ParticleTileView GetTileAtPixel(CL_Vec2<float> point) const = 0;
    virtual CL_Vec2<float> GetWorldSizeInTiles() const = 0;
    // The camera's screen size in pixels and its zoom.
    virtual CL_Vec2<float> GetScreenSize() const = 0;
    virtual CL_Vec2<float> GetCameraZoom() const = 0;
    // A world position in screen pixels.
    virtual CL_Vec2<float> WorldToScreen(CL_Vec2<float> world) const = 0;
    // The "graphic_detail" setting as stored; the particle code clamps it.
    virtual float GetGraphicDetail() const = 0;
    // The current background's explosion flash.
    virtual void SetBackgroundExplosion(float value) = 0;

    // A numbered particle sheet by file name, cut 16 x 16 and point-sampled; null when it cannot be
    // loaded. Cached by the resource manager: asking every draw loads nothing again.
    virtual SurfaceAnim* GetNamedSheet(const char* fileName) = 0;
    // An icon picture, point-sampled and cut into cells of w x h pixels (bySize) or into w x h cells;
    // null when it cannot be loaded.
    virtual SurfaceAnim* GetIconSheet(const char* fileName, int32_t w, int32_t h, bool bySize) = 0;
    // An item's texture, or its icon texture; null when it has none.
    virtual SurfaceAnim* GetItemSurface(int32_t itemId, bool icon) = 0;
    // The hand item (displayed clothing slot 5) of an avatar; 0 without one.
    virtual int32_t GetHandItem(int32_t netId) const = 0;
    // The record of an item; with orFallback an unknown id gives the database's fallback record. False
    // when there is none.
    virtual bool GetItemView(int32_t itemId, bool orFallback, ParticleItemView& out) const = 0;
    // A packed colour (alpha in the low byte) whose hue cycles with the game's clock at `speed`.
    virtual uint32_t GetRainbowColor(int32_t speed) const = 0;
};

// The game's: the game logic's avatars, world, camera and items; harmless defaults without them.
IParticleWorld& GetGameParticleWorld();

// The note of a music row (0..25 on a 14-row major-scale table) or the drum degree (0..6).
int32_t MusicNoteIndexForRow(int32_t row, int32_t accidental, bool drum);
