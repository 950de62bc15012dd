// Golem's gift (feet 10044, from server protocol 100).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class SurfaceAnim;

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
