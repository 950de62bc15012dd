// The dating dandy's hair (hair 9334, 9338).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <unordered_set>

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
