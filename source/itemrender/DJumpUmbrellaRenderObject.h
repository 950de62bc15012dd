// The gliding umbrellas (hand 7696 and the darkest skull parasol, hand 10186), the dance master's
// crown (hat 6300) and the dating dandy's hair (hair 9334, 9338).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

// Closed in the hand on the ground (the record's first list), opened above the head in the air (its
// second list); at the umbrella's tip the hand emitter shows its boost (188) on an item air jump, and
// while the avatar glides down under it a falling spray (268) with the burn sound.
class DJumpUmbrellaRenderObject : public GenericAvatarRenderObject {
public:
    DJumpUmbrellaRenderObject();

    void Init() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    bool UsesEffectPosition() override { return true; }
};

// The parasol: two closed cells over the arm on the ground, two open ones behind it in the air; its
// boost is 512 and its glide emitter (514) lives in the record's m_dJumpUmbrellaId slot.
class DarkestSkullParasolRenderObject : public GenericAvatarRenderObject {
public:
    DarkestSkullParasolRenderObject();

    void Init() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    bool UsesEffectPosition() override { return true; }
};

// A hat that shows its record's second list and two effects while the avatar dances: 70 on the hat
// emitter (turning the other way at every start) and a managed 71 kept in the record's
// m_danceMastersCrownList.
class DanceMastersCrownRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        uint8_t m_danceSpinToggle = 0;
    };

    DanceMastersCrownRenderObject();

    void Init() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    void StartDanceEmitter(AvatarRenderData& d);
    void StopDanceEmitter(AvatarRenderData& d);
    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    std::vector<ItemCell> m_normalFrames;
    std::vector<ItemCell> m_danceFrames;
};

// A hair that trails its effect (320) six pixels behind the avatar while it moves, with one of the
// listed bonus items.
class DatingDandysHairRenderObject : public GenericAvatarRenderObject {
public:
    explicit DatingDandysHairRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    bool HasListedBonusItem(const AvatarRenderData& d) const;

    std::unordered_set<uint32_t> m_bonusItems;
    uint8_t m_initialised = 0;
};
