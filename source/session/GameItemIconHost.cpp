// The item icons' answers from the game logic; see GameItemIconHost.h.
#include "source/session/GameItemIconHost.h"

#include "engine/renderer/SurfaceAnim.h"
#include "source/avatar/NetAvatar.h"
#include "source/avatar/PetRenderer.h"
#include "source/hud/GameMenu.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/TileBoundEffect.h"
#include "source/world/WorldRenderer.h"

// Reads the values that item icons need straight from the game logic and its world on every call.
// An empty optional or a null pointer reports that the player or the world renderer is absent,
// while the item ids and the scale come back as plain numbers.
std::optional<uint32_t> GameItemIconHost::GetLocalPlayerSkinColor() const
{
    const NetAvatar* player = m_gameLogic.GetLocalPlayer();
    if (!player)
        return std::nullopt;
    return static_cast<uint32_t>(player->m_avatarData.GetSkinColor());
}

std::optional<float> GameItemIconHost::GetColorCycleDegrees() const
{
    const WorldRenderer* renderer = m_gameLogic.GetWorldRenderer();
    if (!renderer)
        return std::nullopt;
    // A hue of 0 is a real answer, so the absence of a renderer needs the empty optional.
    return renderer->m_rainbowHue;
}

Surface* GameItemIconHost::GetLocalPlayerCountryFlag() const
{
    const NetAvatar* player = m_gameLogic.GetLocalPlayer();
    // Null has two meanings here: no local player, or a player whose flag pointer is null.
    return player ? player->m_pCountryFlagSurface : nullptr;
}

int32_t GameItemIconHost::GetPlanterItemId() const { return m_gameLogic.m_planterSeedID; }

int32_t GameItemIconHost::GetTrackedItemId() const { return m_gameLogic.m_compassItemID; }

float GameItemIconHost::GetInventoryIconScale() const { return GetInventoryUIScale(); }

int32_t GameItemIconHost::GetFishPerfectWeight(int32_t itemId) const { return GetPerfectWeight(itemId); }

void GameItemIconHost::DrawPetleoItem(int32_t itemId, CL_Vec2<float> position, float scale)
{
    // Colour 0: the creature in its own colours.
    ::DrawPetleoItem(itemId, scale, &position, 0);
}
