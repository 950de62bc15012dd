// The car feet (11356): the avatar's feet become a car with two looks per avatar. For 5 s after any
// vertical movement or landing the hop look (column 2, eight hop emitters around the car); after
// that the car look (column 0 standing, 0 and 1 rolling, an exhaust while driving). The footwear
// queries make the avatar code treat the car as ridden footwear while the car look shows; they
// answer for the avatar the object last served.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <array>
#include <cstdint>
#include <memory>

class AmeriCarRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_exhaustHandle{-1, 771};
        std::array<EmitterHandle, 4> m_hopHandlesLow{{{-1, 989}, {-1, 989}, {-1, 989}, {-1, 989}}};
        std::array<EmitterHandle, 4> m_hopHandlesHigh{{{-1, 990}, {-1, 990}, {-1, 990}, {-1, 990}}};
        uint8_t m_mode = 0;
        int32_t m_lastActiveTick = -5000;
        int32_t m_lookDelayMS = 5000;
        int32_t m_modeStartTick = 0;
        std::array<int32_t, 2> m_rollColumns{0, 1};

        // Within the hop look's delay of the last vertical movement or landing.
        bool IsRecent(uint32_t now) const;
    };

    AmeriCarRenderObject();

    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    bool OnEquipNewItem(AvatarRenderData* d) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }
    bool ActsAsFootwearGroupA() override { return ShowsCarLook(); }
    bool ActsAsRiddenFootwear() override { return ShowsCarLook(); }
    bool ShakesWhenIdle() override { return ShowsCarLook(); }
    bool ActsAsFootwearGroupD() override;
    bool ShowsPants() override { return false; }
    bool AllowsGroupAEffects() override { return false; }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
    void DrawCarFoot(int32_t foot, int32_t column, float x, float y, uint32_t tint);
    void DrawHopFoot(int32_t foot, float x, float y, uint32_t tint);
    void DrawCarLookFoot(int32_t foot, float x, float y, uint32_t tint);

private:
    // The car look shows for the served avatar (always while drawn as a tile figure or without one).
    bool ShowsCarLook();
    bool IsTileFigure() const;
};
