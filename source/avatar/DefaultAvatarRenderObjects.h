// The default objects the registry chooses by an item's render flags besides the plain generic one
// (an overlay texture, a replacement sprite that draws the whole avatar, a cape with a front and a
// back part), the face and hair defaults that draw the item's own cell, and the custom animated
// base whose item classes draw their own sprites at points relative to the avatar.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <string>
#include <utility>
#include <vector>

class DefaultOverlayRenderObject : public GenericAvatarRenderObject {
public:
    // `textureFile` (a name in the game folder) is drawn in front of the avatar unless the item's
    // record names an overlay file of its own.
    DefaultOverlayRenderObject(const std::string& textureFile, int32_t itemId)
        : GenericAvatarRenderObject(kSlotFromItemRecord, itemId), m_textureFile(textureFile)
    {
    }

    void Init() override;
    void Update() override;
    void RenderFront(float x, float y, uint32_t tint) override;

    std::string m_textureFile;
};

class DefaultReplacementSpriteRenderObject : public GenericAvatarRenderObject {
public:
    DefaultReplacementSpriteRenderObject() { m_wornObjectFlags |= kWornFlagReplacesAvatar; }
    DefaultReplacementSpriteRenderObject(int32_t clothingSlot, int32_t itemId)
        : GenericAvatarRenderObject(clothingSlot, itemId)
    {
        m_wornObjectFlags |= kWornFlagReplacesAvatar;
    }

    void Init() override;
    void Update() override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    // "keyword|x,y|x,y|keyword|...": a single-word piece names the list the following cells fill
    // ("idle_frames", "walk_frames", "jump_up_frames", "jump_down_frames", "slow_fall_frames",
    // "punch_frames"); other single words keep the current list; cells before any keyword are
    // dropped.
    void SetFrames(std::string_view text) override;
    // Locks the served avatar on the frame of the pair the animation reached, or one time in four
    // on its alternative, until the animation moves on.
    void PickAlternativeFrame(std::vector<std::pair<int32_t, int32_t>> pairs);

    std::vector<CL_Vec2<int32_t>> m_idleFrames;
    std::vector<CL_Vec2<int32_t>> m_walkFrames;
    std::vector<CL_Vec2<int32_t>> m_jumpUpFrames;
    std::vector<CL_Vec2<int32_t>> m_jumpDownFrames;
    std::vector<CL_Vec2<int32_t>> m_slowFallFrames;
    std::vector<CL_Vec2<int32_t>> m_punchFrames;
    // How many cells of each ground animation the loop plays (0: the whole list), and its (frame,
    // alternative frame) pairs.
    int32_t m_idleLoopLength = 0;
    int32_t m_walkLoopLength = 0;
    int32_t m_punchLoopLength = 0;
    std::vector<std::pair<int32_t, int32_t>> m_idleBranches;
    std::vector<std::pair<int32_t, int32_t>> m_walkBranches;
    std::vector<std::pair<int32_t, int32_t>> m_punchBranches;
};

class FrontBackCapeRenderObject : public GenericAvatarRenderObject {
public:
    FrontBackCapeRenderObject() = default;
    FrontBackCapeRenderObject(int32_t clothingSlot, int32_t itemId) : GenericAvatarRenderObject(clothingSlot, itemId)
    {
    }

    void Init() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
};

// Face and hair items that draw the item's own cell; they draw only for servers of protocol 33 and
// above, which send such items.
class DefaultFaceRenderObject : public GenericAvatarRenderObject {
public:
    DefaultFaceRenderObject() = default;
    DefaultFaceRenderObject(int32_t clothingSlot, int32_t itemId) : GenericAvatarRenderObject(clothingSlot, itemId) {}

    void Init() override;
    void Update() override;
    void RenderFace(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
};

class DefaultHairRenderObject : public GenericAvatarRenderObject {
public:
    DefaultHairRenderObject() = default;
    DefaultHairRenderObject(int32_t clothingSlot, int32_t itemId) : GenericAvatarRenderObject(clothingSlot, itemId) {}

    void Init() override;
    void Update() override;
    void RenderHair(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
};

// Base of item classes that draw sprites of their own surfaces at points relative to the avatar:
// the avatar's anchor, a local-to-world mapping that follows its facing and scale, and one drawing
// primitive with the colour, blend and flip rules they share.
class CustomAnimatedRenderObject : public GenericAvatarRenderObject {
public:
    CustomAnimatedRenderObject() = default;
    CustomAnimatedRenderObject(int32_t clothingSlot, int32_t itemId) : GenericAvatarRenderObject(clothingSlot, itemId)
    {
    }

    // Whether the item's own animation shows now; an item class that draws one answers, the others
    // show none.
    virtual bool IsCustomAnimationVisible() { return false; }

    // The served avatar's position, or its seat's anchor while seated on a tile.
    CL_Vec2<float> GetAvatarAnchor() const;
    // (x, y) in the avatar's unscaled pixels, mirrored with its facing, to world pixels.
    CL_Vec2<float> LocalToScreen(float x, float y) const;
    CL_Vec2<float> GetSquashStretchScale() const;
    CL_Vec2<float> GetAvatarRenderOffset() const;
    // One cell of `surface` at `position` + `offset` (mirrored with the facing, scaled by the pass
    // scale and `scaleFactor`), its alpha times `alphaFactor`; specials-off avatars lose red and
    // blue unless `keepColors`; `petFacing` takes the facing of the avatar's pet.
    void DrawFrame(SurfaceAnim* surface, CL_Vec2<float> position, const CL_Vec2<int32_t>& cell, CL_Vec2<float> offset,
                   float alphaFactor, uint32_t color, float rotation, CL_Vec2<float> scaleFactor, uint32_t alignment,
                   bool keepColors, bool petFacing);
    void DrawFrameAtAvatar(SurfaceAnim* surface, const CL_Vec2<int32_t>& cell, CL_Vec2<float> offset,
                           float alphaFactor, uint32_t color, float rotation, CL_Vec2<float> scaleFactor,
                           uint32_t alignment, bool keepColors, bool petFacing);
    // The frame of index (now / period) mod count.
    void DrawAnimatedFrames(SurfaceAnim* surface, CL_Vec2<float> position, std::vector<CL_Vec2<int32_t>> frames,
                            CL_Vec2<float> offset, uint32_t period, float alphaFactor, uint32_t color, float rotation,
                            CL_Vec2<float> scaleFactor, uint32_t alignment, bool keepColors, bool petFacing);
    // The same call twice, the second with the offset's x negated: a left and a right copy.
    void DrawFrameMirrored(SurfaceAnim* surface, CL_Vec2<float> position, const CL_Vec2<int32_t>& cell,
                           CL_Vec2<float> offset, float alphaFactor, uint32_t color, float rotation,
                           CL_Vec2<float> scaleFactor, uint32_t alignment, bool keepColors, bool petFacing);
    void DrawFrameAtAvatarMirrored(SurfaceAnim* surface, const CL_Vec2<int32_t>& cell, CL_Vec2<float> offset,
                                   float alphaFactor, uint32_t color, float rotation, CL_Vec2<float> scaleFactor,
                                   uint32_t alignment, bool keepColors, bool petFacing);
    void DrawAnimatedFramesMirrored(SurfaceAnim* surface, CL_Vec2<float> position,
                                    std::vector<CL_Vec2<int32_t>> frames, CL_Vec2<float> offset, uint32_t period,
                                    float alphaFactor, uint32_t color, float rotation, CL_Vec2<float> scaleFactor,
                                    uint32_t alignment, bool keepColors, bool petFacing);
    void DrawFrameSimple(SurfaceAnim* surface, CL_Vec2<float> position, const CL_Vec2<int32_t>& cell,
                         CL_Vec2<float> offset);
    // False while the avatar sleeps on a listed bed.
    bool IsVisible() const;
    void ResetDrawOptions();

    using GenericAvatarRenderObject::DrawFrame;

    bool m_squashStretch = false;
    int32_t m_blendMode = 0;
};
