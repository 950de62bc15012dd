// Hand weapons that tremble while the wearer punches and bob with its feet: seven items drawn from
// their frame list (7406 and 9450 flick between two frames while punching; 8432-8438 show the next
// column and move the weapon point while punching), and 8950, whose weapon swings forward by 90
// degrees while punching. Both redraw the avatar's arms (kit/ArmPainter) shaken and bobbed like the
// weapon, and hold a block of item type 11 in the back hand.
//
// Nothing is kept per avatar: the frame, the attack cell and the shake are worked out from the
// avatar each draw serves, so two wearers never see each other's frame.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class AvatarRenderData;

// The arm drawing both weapons share.
class ShakingHandWeapon : public GenericAvatarRenderObject {
public:
    void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                            bool facingLeft) override;

protected:
    ShakingHandWeapon(int32_t clothingSlot, int32_t itemId) : GenericAvatarRenderObject(clothingSlot, itemId) {}

    // The tremble added to x while the avatar punches (0 otherwise) and the bob added to y.
    CL_Vec2<float> ShakeAndBob(const AvatarRenderData& d, bool facingLeft) const;
    // Added to the held block's cell in the back hand while the served avatar punches.
    virtual CL_Vec2<int32_t> BackCellShift(const AvatarRenderData&) const { return {}; }
    // The frame of the weapon for the served avatar (kept in m_frame for the cell lookups).
    virtual int32_t WeaponFrame(const AvatarRenderData&) const { return 0; }
    // The front arm and its sleeves, grown by the glow's pulse when the weapon glowed in this call.
    void DrawFrontArm(float x, float y, uint32_t skin, uint32_t clothes, bool facingLeft, bool glowed) const;
    bool GlowsWith(uint32_t color) const;
};

class HShakingWeaponRenderObject : public ShakingHandWeapon {
public:
    HShakingWeaponRenderObject(int32_t clothingSlot, int32_t itemId);

    void Init() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

    // The arms hang at rest (standing, walking or punching with both arm angles in their rest ranges).
    bool IsRestingArmPose(const AvatarRenderData& d) const;

    bool m_hasAttackFrame = false;
    CL_Vec2<int32_t> m_attackCellOffset{1, 0};

private:
    CL_Vec2<int32_t> BackCellShift(const AvatarRenderData& d) const override;
    int32_t WeaponFrame(const AvatarRenderData& d) const override;
    bool UsesAttackCell(const AvatarRenderData& d) const;
};

class HShakingWeaponRenderObject2 : public ShakingHandWeapon {
public:
    HShakingWeaponRenderObject2();

    void Init() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

private:
    int32_t WeaponFrame(const AvatarRenderData&) const override { return m_frame; }
};
