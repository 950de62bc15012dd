// The Beowulf blade (hand 11084), the black egg champion cape (back 10338), the black rainbow bow
// (hand 11380), the black roller skates (feet 11382) and the bling wings (back 10168).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/RadicalRollerRidersRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

// The sword shows the cell right of its own while the avatar punches.
class BeowulfBladeRenderObject : public GenericAvatarRenderObject {
public:
    BeowulfBladeRenderObject();

    void Update() override;
};

// A cape whose two-cell animation follows whether the avatar stands, walks, rises or falls, with a
// fixed front cell.
class BlackEggChampionCapeRenderObject : public CustomAnimatedRenderObject {
public:
    explicit BlackEggChampionCapeRenderObject(int32_t itemId);

    void Init() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    bool IsCustomAnimationVisible() override { return true; }

    std::vector<ItemCell> m_standFrames;
    std::vector<ItemCell> m_walkFrames;
    std::vector<ItemCell> m_riseFrames;
    std::vector<ItemCell> m_fallFrames;
    ItemCell m_frontCell{0, 1};
};

// A bow that aims the arms at the punch target and, while drawn, fires its managed emitter toward
// the target every 0.25 s (the shot timer is the record's m_itemEffectTimer).
class BlackRainbowBowRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_handle{-1, 997};
    };

    BlackRainbowBowRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

// The roller skates with another set of wheel glow cells.
class BlackRadicalRollersRenderObject : public RadicalRollerRidersRenderObject {
public:
    explicit BlackRadicalRollersRenderObject(int32_t itemId);

    std::vector<ItemCell> GetWheelGlowCells() const override;
};

// Wings from the item's extra file flapping in the air, a trail emitter while the avatar moves and
// sparkles around it.
class BlingWingRenderObject : public GenericAvatarRenderObject {
public:
    BlingWingRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::vector<ItemCell> m_airFrames;
    std::vector<ItemCell> m_groundFrames;
};
