// The blink face (7106), the bloom aura (back 10726), the bongo drum (hand 9618), the bow (hand
// 10670), the bunny-ear magnifier (hand 10722) and the burger suit (shirt 10284).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

// A face that blinks after a random pause of open eyes and keeps its eyes closed while asleep; the
// pause is the record's m_blinkFaceValue.
class BlinkFaceRenderObject : public GenericAvatarRenderObject {
public:
    explicit BlinkFaceRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderFace(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
};

// A flower under the avatar that opens while it punches and closes after, with a pulsing glow and a
// trail (726) while it walks; the record's m_bloomAura* fields hold its state.
class BloomAuraRenderObject : public GenericAvatarRenderObject {
public:
    BloomAuraRenderObject();

    void Init() override;
    void RenderUnderAvatar(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::vector<ItemCell> m_flowerFrames;
    ItemCell m_glowCell{2, 6};
};

// A drum in the hand; after 5 s of standing the avatar dances and drums, the stick swinging through
// three positions, with a hit spark on every fourth beat. The instrument fields of the record hold
// the idle clock and the beat.
class BongoDrumRenderObject : public GenericAvatarRenderObject {
public:
    BongoDrumRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;

    SurfaceAnim* m_cosmeticsTexture = nullptr;
    SurfaceAnim* m_hitTexture = nullptr;
    int32_t m_idleBeforeDrumMS = 5000;
    int32_t m_hitBeat = 2;
};

// A four-cell bow that aims as the rainbow bow does and starts a one-shot emitter of `shotEffect`
// toward the target every 0.25 s while drawn.
class BowRenderObject : public GenericAvatarRenderObject {
public:
    BowRenderObject(int32_t itemId, int32_t shotEffect);

    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;

    int32_t m_shotEffect;
};

// A magnifier whose beam reaches from the hand to the punch target while in use, fading over 500 ms
// after, with a pulsing lens while in use.
class BunnyEarMagnifyingGlassRenderObject : public GenericAvatarRenderObject {
public:
    BunnyEarMagnifyingGlassRenderObject();

    void Init() override;
    void Update() override;
    void RenderSeatedPose(float x, float y, uint32_t alpha, int32_t seatItem) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

    void DrawBeam(float x, float y);

    SurfaceAnim* m_lensTexture = nullptr;
    SurfaceAnim* m_beamTexture = nullptr;
    int32_t m_beamFrame = 0;
};

// Crumbs while walking and a puff on landing.
class BurgerSuitRenderObject : public GenericAvatarRenderObject {
public:
    BurgerSuitRenderObject();

    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
};
