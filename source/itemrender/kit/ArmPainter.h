// The avatar's arms as hand items redraw them in place of the renderer's own: the back arm in its
// pose (the emote arms of states 10, 11 and 27, else the plain arm), the stretched punching arm, and
// the front arm, each with the worn shirt's sleeve (and its second layer where the sleeve style has
// one) in the colours of the shirt's seed record. The pictures are the avatar renderer's; (x, y) is
// the point the renderer passes to the hand-item layers, and the arm points are the renderer's:
// back arm (x + (8 - 16F) sx, y - 14 sy), front arm (x - 7 sx + 14 F sx, y - 14 sy), F = 1 facing
// left. How an item's arms differ (a tremble, a bob, a glow's growth, a forced angle, the punch-24
// rules) is one ArmPaint, so no class draws sleeves of its own.
//
// Glow passes around an item's own sprite are the generic object's (DrawGlow); ArmGlowPulse is the
// growth those passes give their copies, which a front arm drawn in the same call takes as well.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <optional>

class AvatarRenderData;
class AvatarRenderObject;

struct ArmPaint {
    // Added to the plain back arm, both arms' sleeves and the front arm (not to the emote arms).
    CL_Vec2<float> shift{};
    // Added to both scale components of the front arm and its sleeves.
    float grow = 0.0f;
    // The plain back arm (and its sleeve) turns the other way for punch effect 24 while facing left.
    bool mirrorPunch24 = true;
    // After the back arm, punch effect 24's translucent red arm at the punch arm's stretch.
    bool punch24Flash = false;
    // The front arm's turn in degrees in place of the avatar's front-arm angle.
    std::optional<float> frontAngle{};
};

// The back-arm layer draws the stretched punching arm rather than the back arm: while the avatar
// places a block (state 5), and while it punches bare-handed (punch effect 0, or in plain form any
// effect but 72) unless the item keeps its back arm while punching (generic flag 0x4000).
bool UsesPunchingArm(const AvatarRenderData& d, bool keepsBackArm);

// The growth (0..1/16) that the glow passes give their copies at the current game tick.
float ArmGlowPulse();

class ArmPainter {
public:
    // Draws through `object`'s renderer and pass scale for the avatar it serves; draws nothing
    // without either, or while the avatar is invisible.
    explicit ArmPainter(const AvatarRenderObject& object, const ArmPaint& paint = {});

    // The back arm turned by `angle` (mirrored by the facing), `skin` its colour, `clothes` the
    // layer colour its sleeve combines with (no sleeve for a translucent colour).
    void BackArm(float x, float y, uint32_t skin, uint32_t clothes, float angle, bool facingLeft) const;
    // The punching arm stretched by the avatar's arm scale and turned by `angle` unmirrored; its
    // sleeve unless the shirt has none or the skin is faint (alpha below 156).
    void PunchingArm(float x, float y, uint32_t skin, uint32_t clothes, float angle, bool facingLeft) const;
    // The front arm at the avatar's front-arm angle (or the paint's), with its sleeve.
    void FrontArm(float x, float y, uint32_t skin, uint32_t clothes, bool facingLeft) const;
    // The front arm's sleeve alone, for items that draw between the arm and its sleeve.
    void FrontSleeve(float x, float y, uint32_t clothes, bool facingLeft) const;

private:
    const AvatarRenderObject& m_object;
    ArmPaint m_paint;
};
