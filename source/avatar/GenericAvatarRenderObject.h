// The default visual of an item: its texture cell drawn in the layer of its clothing slot, animated
// through a list of cells, in the item's colours with an optional rainbow colour and glowing
// outline; for hand items also the arm that holds it. The registry makes one for every item whose
// render flags ask for no special object, and most item classes derive from it.
#pragma once

#include "avatar/AvatarRenderObject.h"

#include "engine/core/CL_Vec2.h"

#include <string_view>
#include <vector>

// Bits of `m_flags` (the registry ORs the item's render flags into it).
inline constexpr uint32_t kGenericAnimateFrames = 0x1;
inline constexpr uint32_t kGenericPingPong = 0x2;
inline constexpr uint32_t kGenericFaceRaised = 0x8;
inline constexpr uint32_t kGenericSecondLayer = 0x10;
inline constexpr uint32_t kGenericAnimateSecond = 0x20;
inline constexpr uint32_t kGenericPingPongSecond = 0x40;
inline constexpr uint32_t kGenericSkinColored = 0x80;
inline constexpr uint32_t kGenericRainbow = 0x400;
inline constexpr uint32_t kGenericRainbowSecond = 0x800;
inline constexpr uint32_t kGenericGlow = 0x1000;
inline constexpr uint32_t kGenericNoArm = 0x2000;
inline constexpr uint32_t kGenericHiddenWhilePunching = 0x4000;
inline constexpr uint32_t kGenericOnBackArm = 0x8000;
inline constexpr uint32_t kGenericAnimateWhileGliding = 0x10000;
inline constexpr uint32_t kGenericBackTwice = 0x40000;

class GenericAvatarRenderObject : public AvatarRenderObject {
public:
    GenericAvatarRenderObject() = default;
    GenericAvatarRenderObject(int32_t clothingSlot, int32_t itemId) : AvatarRenderObject(clothingSlot, itemId) {}

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                            bool facingLeft) override;
    void RenderPants(float x, float y, int32_t item, uint32_t clothes, uint32_t tint, bool facingLeft,
                     int32_t mode) override;
    void RenderShirt(float x, float y, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft) override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void RenderFace(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderHair(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

    // Cells "x,y|x,y|..." appended to the frame list; empty pieces are skipped.
    virtual void SetFrames(std::string_view text);
    void SetSecondaryFrames(std::string_view text);

    // One pass of the back layer: `cell` at (x, y) in the layer's colour rules, with its glow.
    void DrawFrame(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, const CL_Vec2<int32_t>& cell);
    // `cell` of a body-layer item drawn in front of the body (item flag 0x2000) at (x, y), with its glow.
    void DrawBodyLayerItem(float x, float y, int32_t item, uint32_t clothes, bool facingLeft,
                           const CL_Vec2<int32_t>& cell);
    // The bare front arm with the worn shirt's sleeve, turned by `angle`.
    void DrawArm(float x, float y, float angle, uint32_t skin, uint32_t clothes, bool facingLeft);
    // The hand item held in the front hand.
    void DrawArmForItem(float x, float y, float angle, int32_t item, bool facingLeft, uint32_t tint,
                        uint32_t alignment);

    std::vector<CL_Vec2<int32_t>> m_frames;
    std::vector<CL_Vec2<int32_t>> m_secondFrames;
    int32_t m_frame = 0;
    int32_t m_secondFrame = 0;
    uint32_t m_frameCount = 0;
    uint32_t m_flags = 0;
    uint32_t m_color = 0xFFFFFFFF;
    uint32_t m_secondColor = 0xFFFFFFFF;
    uint32_t m_framePeriod = 200;
    // Where item classes move their sprites from the layer position.
    CL_Vec2<float> m_extraOffset;
    // Whether the cells this class's layers draw are held to m_pSurface's grid: set for the objects
    // the registry makes from an item's record, whose lists name cells of the record's own sheet.
    // Item classes choose cells and sheets of their own, whose lists are only held as they are read.
    bool m_holdCellsToSheet = false;

protected:
    // The current cell of the first (second) list, or null when the index is outside it.
    const CL_Vec2<int32_t>* CurrentCell() const;
    const CL_Vec2<int32_t>* CurrentSecondCell() const;
    // The same held to the object's sheet (OnSheet), as this class's own layers draw them; the cell
    // lives until the next call.
    const CL_Vec2<int32_t>* HeldCurrentCell() const;
    const CL_Vec2<int32_t>* HeldCurrentSecondCell() const;
    // `cell` as the hat layer draws a hat at (x, y): on the head, with its glow, rainbow and override.
    void DrawHatCell(const CL_Vec2<int32_t>& cell, float x, float y, uint32_t clothes, bool facingLeft);
    // The cell at (x, y), bottom-centre, in the pass scale, flipped with the facing.
    void DrawCell(const CL_Vec2<int32_t>& cell, CL_Vec2<float> pos, uint32_t color, bool facingLeft,
                  uint32_t alignment = 2);
    // The glowing outline (flag 0x1000) of `cell`: four additive copies around `anchor`.
    void DrawGlow(const CL_Vec2<int32_t>& cell, CL_Vec2<float> anchor, uint32_t color, bool facingLeft,
                  uint32_t alignment, float rotation = 0.0f, CL_Vec2<float> pivot = {});
    // The body glow anchor of a layer drawn at (x, y).
    CL_Vec2<float> BodyGlowAnchor(float x, float y, bool facingLeft) const;
    // The glow colour: m_color a quarter as bright at alpha 0x7F.
    uint32_t GlowColor() const;
    bool IsServedAvatarPunching() const;
    // `cell` held to the grid of the object's sheet when m_holdCellsToSheet: a list's cell, or the
    // one beside it a layer draws, may lie beyond a small sheet, whose texture would show some other
    // cell's pixels.
    CL_Vec2<int32_t> OnSheet(const CL_Vec2<int32_t>& cell) const;

    mutable CL_Vec2<int32_t> m_heldCell;
    mutable CL_Vec2<int32_t> m_heldSecondCell;
    // Whether a cell held by OnSheet has been logged for this object.
    mutable bool m_offSheetSaid = false;
};

// Calls `visit` with every non-empty "|"-separated piece of a frame list, in order.
template <typename Visit>
void ForEachFramePiece(std::string_view text, Visit visit)
{
    while (!text.empty()) {
        const size_t bar = text.find('|');
        const std::string_view piece = text.substr(0, bar);
        text = bar == std::string_view::npos ? std::string_view{} : text.substr(bar + 1);
        if (!piece.empty())
            visit(piece);
    }
}

// Starts an emitter of `effectType` at the centre of `tile` in the world's particles for `owner`;
// nothing without a tile or outside a world.
void StartTileEffect(Tile* tile, int32_t effectType, EmitterOwner owner);
// The sine pulse of `period` ms (at least 1) at the active tick moved on by `phase`.
float SinPulseWithPhase(int32_t period, uint32_t phase);

// The frame-list parser shared by both lists: cells appended to `cells`, each number held to a cell
// number (0 to a bound more than any sheet has, logged once for each text).
void AppendFrameCells(std::string_view text, std::vector<CL_Vec2<int32_t>>& cells);
