// Feet items with walking effects. The full pants shoes (feet 8018, 9034) draw both feet as two
// stacked cells of the item's sheet in place of the feet layer: a standing cell, the walk frames
// while moving on the ground, and the stuck pose of the second list for 100 ms after the avatar was
// stopped on a sticky block, with dust (effect 221) kicked up while walking. The go-anywhere
// surfboard (feet 9648) rides under the feet: jump frames in the air, landing frames and a splash
// (effect 36) on touching down, then the ride loop, a spray in front and the arms swinging for
// balance while it runs over flat ground. Its landing bookkeeping is in the record's working fields.
// Golem's gift (feet 10044, from server protocol 100) wears elemental feet with an aura and a trail,
// and five pieces floating around the avatar, one fired by each punch and fading back in over a
// second; the element (state bits 0x40, 0x80, 0x100, in that precedence) picks the cells and effects.
#pragma once

#include "avatar/AvROState.h"

#include "avatar/GenericAvatarRenderObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class SurfaceAnim;
struct SurfboardStrip;

class FullPantsShoesRenderObject : public GenericAvatarRenderObject {
public:
    explicit FullPantsShoesRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    bool ReplacesDefaultLayer(int32_t slot) override;
};

class GoAnywhereSurfboardRenderObject : public GenericAvatarRenderObject {
public:
    GoAnywhereSurfboardRenderObject();

    void Init() override;
    void Update() override;
    void RenderBehind(float x, float y, uint32_t passColor) override;
    void RenderFront(float x, float y, uint32_t passColor) override;

    float m_swingAmplitude = 20.0f;
    float m_backArmBase = 270.0f;
    float m_frontArmBase = 90.0f;
    SurfaceAnim* m_pSpraySurface = nullptr;
    SurfaceAnim* m_pBoardSurface = nullptr;

private:
    // One frame of `strip` of `sheet` at the avatar's position; a strip that plays once starts at
    // `startTick`.
    void DrawBoardFrame(SurfaceAnim* sheet, const SurfboardStrip& strip, uint32_t passColor, uint32_t startTick) const;
};

class GolemsGiftRenderObject : public AvatarRenderObject {
public:
    static constexpr int32_t kPieceCount = 5;

    // Per avatar: the piece the next punch fires, and each piece's alpha and fade start (seconds of
    // the system tick, -1 while not fading).
    struct State : AvROState {
        int32_t m_golemNextPiece = 0;
        std::array<uint8_t, kPieceCount> m_golemPieceAlpha{255, 255, 255, 255, 255};
        std::array<float, kPieceCount> m_golemPieceFadeStart{-1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    };

    GolemsGiftRenderObject();

    void Init() override;
    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void RenderBehind(float x, float y, uint32_t passColor) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnPunch(AvatarRenderData* d, Tile* tile, CL_Vec2<float> target, CL_Rect<float> rect, uint32_t punchEffect,
                 bool& handled) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    std::vector<CL_Vec2<int32_t>> m_frames40;
    std::vector<CL_Vec2<int32_t>> m_frames100;
    std::vector<CL_Vec2<int32_t>> m_frames80;
    std::vector<CL_Vec2<float>> m_pieceOffsets;
    SurfaceAnim* m_pPieceSurface = nullptr;

private:
    // The piece cells of the avatar's element (none without an element).
    const std::vector<CL_Vec2<int32_t>>* SelectFrames(const AvatarRenderData& d) const;
    // The feet cell of the avatar's element: column 0, 1 or 2 of row 0, else the record's own cell.
    CL_Vec2<int32_t> SelectFeetCell(const AvatarRenderData& d) const;
    SurfaceAnim* FeetSheet() const;
};
