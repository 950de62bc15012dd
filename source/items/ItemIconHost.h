// What item icons read of the running game beyond the item database: the local player, the world
// renderer's colour cycle, the planter and compass items of the game logic and the avatar
// renderer's pet pictures. The game logic installs its host; without one the icons draw as if no
// world were shown.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <optional>

class Surface;

class ItemIconHost {
public:
    virtual ~ItemIconHost() = default;

    // The local player's skin colour; none without a local player.
    virtual std::optional<uint32_t> GetLocalPlayerSkinColor() const { return std::nullopt; }
    // The local player's country flag picture; null without one.
    virtual Surface* GetLocalPlayerCountryFlag() const { return nullptr; }
    // The world renderer's colour-cycle angle in degrees; none while no world renderer exists.
    virtual std::optional<float> GetColorCycleDegrees() const { return std::nullopt; }
    // The item a planter stands for ("OnPlanterActivated"); 0 for none.
    virtual int32_t GetPlanterItemId() const { return 0; }
    // The item the magic compass tracks ("OnMagicCompassTrackingItemIDChanged"); 0 for none.
    virtual int32_t GetTrackedItemId() const { return 0; }
    // The scale of the inventory grid's icons.
    virtual float GetInventoryIconScale() const { return 1.0f; }
    // The weight in pounds from which a caught fish of the kind counts as perfect.
    virtual int32_t GetFishPerfectWeight(int32_t /*itemId*/) const { return 200; }
    // The pet picture of a pet-companion item, through the avatar renderer.
    virtual void DrawPetleoItem(int32_t /*itemId*/, CL_Vec2<float> /*position*/, float /*scale*/) {}
};

// The installed host, or a host with the defaults above. `host` must outlive its installation;
// null restores the defaults.
void SetItemIconHost(ItemIconHost* host);
ItemIconHost& GetItemIconHost();
