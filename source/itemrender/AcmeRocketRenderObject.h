// Rocket boots (feet 9470), the buffet bib (chest 10260), anime hair (11154) and the anti-matter
// hammer (hand 9954).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

class ParticleEmitter;

// The feet-slot emitter flames while the avatar is in the air and puffs while it walks; the boots
// squash at each take-off and the arms are thrown back while it falls after a double jump. The
// per-avatar values live in the record's m_acmeRocket* fields and m_feetShrink (read by the feet
// layer).
class AcmeRocketRenderObject : public GenericAvatarRenderObject {
public:
    AcmeRocketRenderObject();

    void Init() override;
    void Update() override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    // The boots draw nothing themselves: the feet layer draws them, narrowed by m_feetShrink.
    bool ReplacesDefaultLayer(int32_t slot) override;

    void UpdateRocketEmitter();
    void EnsureFlame(bool wasActive, ParticleEmitter& emitter, float direction);
    void UpdateSquash();
    void UpdateFallPose();

    // Length of the take-off squash; the squash curve's period is twice this.
    int32_t m_squashMS = 200;
};

// While the avatar punches, one-shot crumb emitters start at the bib every 200 to 599 ms and follow
// the avatar until they end.
class AllYouCanEatBibRenderObject : public GenericAvatarRenderObject {
public:
    // Where the chest layer last drew the bib, and its live crumb emitters.
    struct AvatarRecord : AvROState {
        CL_Vec2<float> m_drawPos;
        std::vector<EmitterHandle> m_crumbEmitters;
        uint32_t m_nextSpawnTick = 0;
        bool m_noted = false;
    };

    AllYouCanEatBibRenderObject();

    void Update() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    AvatarRecord& GetRecord(AvatarRenderData* d);
    void SpawnCrumbs();
    void MoveCrumbs();
};

// The hair cell flickers between two cells while the avatar punches, with a burst at each punch
// start and two emitters while it lasts.
class AnimeHairRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_burstHandle{-1, 859};
        EmitterHandle m_punchHandle{-1, 857};
        EmitterHandle m_punchHighHandle{-1, 858};
        uint8_t m_lastAnimState = 0;
        uint8_t m_punchStarted = 0;
    };

    AnimeHairRenderObject();

    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

// Sparkles, a spinning glow while punching, a glow while airborne and bursts on landing, drawn over
// the hammer from "game/particles5.hxtex". Its timers are the record's hand-item fields
// m_antiMatterHammerValue (the blorb timer), m_ambuLanceValue (the sparkle timer) and
// m_antiMatterHammerFlag (airborne).
class AntiMatterHammerRenderObject : public CustomAnimatedRenderObject {
public:
    AntiMatterHammerRenderObject();

    void Init() override;
    void RenderFront(float x, float y, uint32_t tint) override;
    bool IsCustomAnimationVisible() override;

    void SpawnLandingBurst(float x, float y);
    void SpawnBlorb(float x, float y, float period);

    // The sheet of the hammer's own sprites; the hammer itself is drawn from the item's sheet.
    SurfaceAnim* m_customSurface = nullptr;
};
