// The local avatar's answers to the world model.
#include "avatar/NetAvatarWorldLink.h"

#include "App.h"
#include "avatar/NetAvatar.h"
#include "items/TeamGameState.h"
#include "session/GameLogicComponent.h"
#include "world/PveShot.h"

// The getters read the avatar's fields at the moment of the call and cache nothing, so the world
// sees changes at once.
int32_t NetAvatarWorldLink::GetNetID() const { return m_avatar.m_netID; }

bool NetAvatarWorldLink::TouchedTilesContainItem(int32_t item) const
{
    return m_avatar.m_touchedTiles.ContainsItem(item);
}

int32_t NetAvatarWorldLink::GetUserID() const { return m_avatar.m_userID; }

bool NetAvatarWorldLink::IsFactionSwitchOn() const { return m_avatar.m_bFactionFlag; }

int32_t NetAvatarWorldLink::GetFactionNumber() const { return m_avatar.m_faction; }

bool NetAvatarWorldLink::IsFriendOfWorldOwner() const { return m_avatar.m_bFriendOfWorldOwner; }

CL_Rect<float> NetAvatarWorldLink::GetRect() const { return m_avatar.GetRect(); }

bool NetAvatarWorldLink::IsChallengeTile(const Tile* tile) const { return m_avatar.IsChallengeFlagTile(tile); }

bool NetAvatarWorldLink::IsActingOnTile(const Tile* tile) const { return m_avatar.IsActingOnTile(tile); }

// Teams are numbered from 0; a number of kMaxTeams or above means the avatar is in none.
bool NetAvatarWorldLink::IsInTeam() const { return m_avatar.m_battleTeam < TeamGameState::kMaxTeams; }

CL_Vec2<float> NetAvatarWorldLink::GetCameraTarget() const
{
    const AvatarRenderData& d = m_avatar.m_renderData;
    // GetCenter is not overridden in this class, so it comes from the ILocalPlayer base.
    return d.m_animState == kAvatarAnimDying ? d.m_deathDrawPos : GetCenter();
}

// The position held by the render data, a separate value from the m_pos that GetRect is built on.
CL_Vec2<float> NetAvatarWorldLink::GetRenderPos() const { return m_avatar.m_renderData.m_pos; }

uint32_t NetAvatarWorldLink::GetStateFlags() const { return m_avatar.m_stateFlags; }

bool NetAvatarWorldLink::HasInvisFlag() const { return m_avatar.m_bInvisible; }

int32_t NetAvatarWorldLink::GetRenderAnimState() const { return m_avatar.m_renderData.m_animState; }

// The state is narrowed to eight bits: 255 is kept, but 256 would be stored as 0, so callers must
// stay within 0 to 255.
void NetAvatarWorldLink::SetRenderAnimState(int32_t state) { m_avatar.m_renderData.m_animState = static_cast<uint8_t>(state); }

int32_t NetAvatarWorldLink::GetPunchEffectId() const { return m_avatar.m_punchEffect; }

int32_t NetAvatarWorldLink::GetClothing(int32_t slot) const
{
    // A slot outside the array gives 0 instead of reading past its end. The cast follows the range
    // test, since a negative slot would become a huge index.
    return slot >= 0 && slot < kClothingSlotCount ? m_avatar.m_clothes[static_cast<size_t>(slot)] : 0;
}

bool NetAvatarWorldLink::IsFacingLeft() const { return m_avatar.m_bFacingLeft; }

const PlayerItems* NetAvatarWorldLink::GetPlayerItems() const
{
    GameLogicComponent* game = GetGameLogic();
    // Null while no game component exists, so callers have to check the result.
    return game ? game->GetPlayerItems() : nullptr;
}

void NetAvatarWorldLink::KnockBackFrom(CL_Vec2<float> point) { m_avatar.Knockback(point); }

// Kills the avatar without naming a tile, where UpdateTileUnderAvatar passes the block it is stuck
// in.
void NetAvatarWorldLink::RequestSpikeRespawn() { m_avatar.DieOnSpikes(nullptr); }

// The speeds are the caller's own variables, handed on by pointer so that the avatar's bounce can
// change them in place. The last argument is always false from here, as in the vertical case.
void NetAvatarWorldLink::BounceHorizontally(float* velocityX, float* velocityY, bool flag)
{
    m_avatar.BounceOffTileX(velocityX, velocityY, flag, false);
}

void NetAvatarWorldLink::BounceVertically(float* velocityX, float* velocityY, bool flag)
{
    m_avatar.BounceOffTileY(velocityX, velocityY, flag, false);
}

void NetAvatarWorldLink::OnPveNpcTouch(const PveNpc& npc) { m_avatar.PushFromNpc(npc); }

// A shot carries no NPC id of its own: the notice names none.
void NetAvatarWorldLink::OnPveShotHit(const PveShot& shot) { m_avatar.PushByVector({shot.m_dir, shot.m_knockbackForce, 0}); }

// The render state keeps no colour flash of its own yet.
void NetAvatarWorldLink::Flash(float, float)
{
}
